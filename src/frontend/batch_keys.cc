#include "frontend/batch_keys.h"

namespace varnek {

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
  std::size_t end = start;
  while (end < kept.size() && static_cast<unsigned char>(kept[end]) >= 0x20) ++end;
  if (end == kept.size() || (kept[end] != '\n' && kept[end] != '\r')) return false;
  after_return_ = kept[end] == '\r';
  line = kept.substr(start, end - start);
  input_.skip(end + 1);
  return true;
}

}  // namespace varnek
