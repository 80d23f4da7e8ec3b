#include "terminal/terminal_keys.h"

#include "console/orderly_exit.h"

namespace varnek {
namespace {

constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlD = 0x04;
constexpr unsigned char kDelete = 0x7F;

bool in_range(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

Key TerminalKeys::next_key() {
  for (;;) {
    if (!have_byte(-1)) return kInputEnded;
    unsigned char byte = input_.take();
    if (byte == kEscape) {
      if (skip_key_sequence()) continue;
      return kEscape;
    }
    if (byte == kCtrlD) return kEndKey;
    // Keys typed before the program set the terminal's mode arrive with Enter
    // already turned into a line feed.
    if (byte == '\n') return kEnter;
    if (byte == erase_ || byte == kBackspace || byte == kDelete) return kBackspace;
    return byte;
  }
}

void TerminalKeys::collect_arrived() {
  while (fill(0) > 0) {
  }
}

// True iff a byte is kept, waiting up to `timeout_ms` for one (-1: as long as it takes).
bool TerminalKeys::have_byte(int timeout_ms) {
  while (input_.empty()) {
    if (input_.ended()) return false;
    if (fill(timeout_ms) == 0 && timeout_ms >= 0) return false;
  }
  return true;
}

std::size_t TerminalKeys::fill(int timeout_ms) {
  std::size_t count = input_.fill(timeout_ms);
  // The break key acts when it arrives, not when its turn in the line comes.
  if (input_.newest(count).find(static_cast<char>(kCtrlC)) != std::string_view::npos) {
    RUN_ExitZero();
  }
  return count;
}

// Called after an ESC: drops the rest of a key's sequence and returns true, or
// returns false when the ESC stands alone. Keys send their sequences at once, so
// a gap longer than kSequenceGapMs means the user pressed Escape.
bool TerminalKeys::skip_key_sequence() {
  if (!have_byte(kSequenceGapMs)) return false;
  unsigned char introducer = input_.front();
  if (introducer == '[') {
    input_.take();
    // Parameter and intermediate bytes, then one final byte.
    while (have_byte(kSequenceGapMs) && in_range(input_.front(), 0x20, 0x3F)) input_.take();
    if (have_byte(kSequenceGapMs) && in_range(input_.front(), 0x40, 0x7E)) input_.take();
    return true;
  }
  if (introducer == 'O') {
    input_.take();
    if (have_byte(kSequenceGapMs) && in_range(input_.front(), 0x20, 0x7E)) input_.take();
    return true;
  }
  // Alt (Meta) with a printable key sends ESC and the key's byte at once.
  if (in_range(introducer, 0x20, 0x7E)) {
    input_.take();
    return true;
  }
  return false;
}

}  // namespace varnek
