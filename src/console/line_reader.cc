#include "console/line_reader.h"

#include "console/io.h"

namespace varnek {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the character that `lead` begins, by its leading one bits; 1
// for a byte that begins none.
std::size_t announced_length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::size_t last_character_size(std::string_view line) {
  std::size_t continuations = 0;
  while (continuations < 3 && continuations < line.size() &&
         is_continuation(static_cast<unsigned char>(line[line.size() - 1 - continuations]))) {
    ++continuations;
  }
  if (continuations == line.size()) return line.empty() ? 0 : 1;
  auto lead = static_cast<unsigned char>(line[line.size() - 1 - continuations]);
  return announced_length(lead) > continuations ? continuations + 1 : 1;
}

bool read_typed_line(KeySource& keys, Console& echo, std::string& line, Erase erase,
                     std::size_t limit) {
  std::string_view plain;
  if (keys.take_plain_line(plain)) {
    // The same as its keys one by one: the bytes up to the cap, echoed, then Enter.
    line.assign(plain.substr(0, limit));
    IO_WrStr(echo, line);
    IO_Nl(echo);
    return true;
  }
  line.clear();
  bool any_key = false;
  for (;;) {
    Key key = keys.next_key();
    switch (key) {
      case kInputEnded:
        // A last line without its line end still counts; nothing at all is the end.
        return any_key;
      case kEndKey:
        if (line.empty()) return false;
        break;
      case kEscape:
        return false;
      case kEnter:
        IO_Nl(echo);
        return true;
      case kCtrlZ:
        return true;
      case kBackspace:
        if (!line.empty()) {
          line.erase(line.size() - (erase == Erase::kByte ? 1 : last_character_size(line)));
          IO_WrStr(echo, "\b \b");
        }
        break;
      default:
        if (key >= 0x20 && key <= 0xFF && line.size() < limit) {
          line.push_back(static_cast<char>(key));
          IO_WrCh(echo, static_cast<char>(key));
        }
        break;
    }
    any_key = true;
  }
}

}  // namespace varnek
