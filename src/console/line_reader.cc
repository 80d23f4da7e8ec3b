#include "console/line_reader.h"

#include "console/io.h"

namespace varnek {

bool read_typed_line(KeySource& keys, Console& echo, std::string& line) {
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
          line.pop_back();
          IO_WrStr(echo, "\b \b");
        }
        break;
      default:
        if (key >= 0x20 && key <= 0xFF && line.size() < kMaxTypedLine) {
          line.push_back(static_cast<char>(key));
          IO_WrCh(echo, static_cast<char>(key));
        }
        break;
    }
    any_key = true;
  }
}

}  // namespace varnek
