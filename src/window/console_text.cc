#include "window/console_text.h"

namespace varnek {
namespace {

// The bytes that do more than add themselves.
bool is_special(char byte) { return byte == '\a' || byte == '\n' || byte == '\r' || byte == '\b'; }

}  // namespace

void write_console_text(ConsoleTextArea& area, std::string_view text) {
  std::size_t length = area.length();
  if (length > kMaxWindowText) area.drop_front(length / 2);
  // Plain runs go in with one append each: an echoed key is one byte, but the
  // self-test writes whole lines of SQL.
  std::size_t run_start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !is_special(text[i])) continue;
    if (i > run_start) area.append(text.substr(run_start, i - run_start));
    run_start = i + 1;
    if (i == text.size()) break;
    switch (text[i]) {
      case '\a':
        area.beep();
        break;
      case '\b':
        area.erase_last();
        break;
      default:  // a line feed or a carriage return
        area.append("\n");
        break;
    }
  }
}

}  // namespace varnek
