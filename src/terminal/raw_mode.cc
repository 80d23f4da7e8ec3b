#include "terminal/raw_mode.h"

#include <unistd.h>

#include "terminal/signals.h"

namespace varnek {

RawMode::RawMode(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  // Ctrl+S and Ctrl+Q reach the reader as keys instead of stopping the output.
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Named first, so that a signal arriving from now on finds the old settings.
  restore_terminal_on_signal(fd_, &saved_);
  // TCSANOW rather than TCSAFLUSH: keys typed before the program started are kept.
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    restore_terminal_on_signal(-1, nullptr);
    return;
  }
  reapply_terminal_on_continue(fd_, &raw);
  active_ = true;
}

RawMode::~RawMode() {
  if (!active_) return;
  reapply_terminal_on_continue(-1, nullptr);
  // TCSADRAIN: the output written so far is shown before the mode changes back.
  tcsetattr(fd_, TCSADRAIN, &saved_);
  restore_terminal_on_signal(-1, nullptr);
}

unsigned char RawMode::erase_character() const {
  cc_t erase = saved_.c_cc[VERASE];
  return erase != _POSIX_VDISABLE ? erase : 0x7F;
}

}  // namespace varnek
