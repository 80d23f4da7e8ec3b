#pragma once

#include <string_view>

namespace varnek {

/// The keys a front end delivers to the line reader: a byte 0..255, or one of
/// the two signals below.
using Key = int;

/// No key will come again: the input has ended. A source that returned it
/// returns it on every later call.
inline constexpr Key kInputEnded = -1;

/// The user's end-of-input key (Ctrl+D in a terminal): ends the dialogue when
/// typed on an empty line, and is ignored otherwise.
inline constexpr Key kEndKey = -2;

/// The control bytes the line reader gives a meaning to.
inline constexpr Key kBackspace = 0x08;
inline constexpr Key kEnter = 0x0D;
inline constexpr Key kCtrlZ = 0x1A;
inline constexpr Key kEscape = 0x1B;

/// Where the line reader takes its keys from: a pipe, a terminal, a window's
/// type-ahead queue. Each front end translates its raw input into these keys.
class KeySource {
 public:
  virtual ~KeySource() = default;

  /// The next key, waiting for it as long as needed.
  virtual Key next_key() = 0;

  /// A shortcut for whole lines: when the keys up to the next kEnter have all
  /// arrived and are all bytes 0x20..0xFF, takes them and the kEnter and sets
  /// `line` to the bytes before it (valid until the next call on the source).
  /// Otherwise takes nothing and returns false, and the keys are read one by
  /// one. A source may always return false; this one does.
  virtual bool take_plain_line(std::string_view& line) {
    (void)line;
    return false;
  }
};

}  // namespace varnek
