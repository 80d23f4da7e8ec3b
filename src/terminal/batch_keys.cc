#include "terminal/batch_keys.h"

#include <cstdint>
#include <cstring>

namespace varnek {
namespace {

bool is_control(char byte) { return static_cast<unsigned char>(byte) < 0x20; }

// The position of the first control byte (below 0x20) in `text` from `start`
// on, or the text's size when there is none. A line of a file is mostly
// printable bytes, so they are passed over eight at a time: a word holds a byte
// below 0x20 iff (word - 0x20 in each byte) & ~word has a top bit set. The word
// that holds one is then searched byte by byte.
std::size_t first_control_byte(std::string_view text, std::size_t start) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  std::size_t at = start;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word - 0x20 * kEachByte) & ~word & (0x80 * kEachByte)) break;
  }
  while (at < text.size() && !is_control(text[at])) ++at;
  return at;
}

}  // namespace

Key BatchKeys::next_key() {
  for (;;) {
    while (input_.empty()) {
      if (input_.ended()) return kInputEnded;
      input_.fill(-1);
    }
    unsigned char byte = input_.take();
    bool after_return = after_return_;
    after_return_ = byte == '\r';
    if (byte == '\n' && after_return) continue;
    if (byte == '\n' || byte == '\r') return kEnter;
    return byte;
  }
}

bool BatchKeys::take_plain_line(std::string_view& line) {
  // Waits for the first key as next_key does; a line that arrives in pieces is
  // read key by key.
  while (input_.empty() && !input_.ended()) input_.fill(-1);
  std::string_view kept = input_.kept();
  // The line feed of a CR LF whose CR ended the last line belongs to that Enter.
  std::size_t start = after_return_ && !kept.empty() && kept.front() == '\n' ? 1 : 0;
  std::size_t end = first_control_byte(kept, start);
  if (end == kept.size() || (kept[end] != '\n' && kept[end] != '\r')) return false;
  after_return_ = kept[end] == '\r';
  line = kept.substr(start, end - start);
  input_.skip(end + 1);
  return true;
}

}  // namespace varnek
