#pragma once

#include <termios.h>

namespace varnek {

/// Puts the terminal on `fd` into the mode the line reader needs while the object
/// lives: no echo by the terminal, no line editing of its own, no signal keys, and
/// Enter read as a carriage return. Output processing stays on, so a line feed
/// still starts a new screen line. The settings from before are put back when the
/// object goes, and also when a signal ends the program; after a stop, the mode is
/// put on again when the program continues (signals.h).
class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  /// True iff `fd` is a terminal and its mode was changed.
  bool active() const { return active_; }

  /// The terminal's erase character, or 0x7F when it has none.
  unsigned char erase_character() const;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace varnek
