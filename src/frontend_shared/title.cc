/*
 * Builds the terminal window's titles from the program's path and wraps a title in the OSC 0
 * set-title sequence.
 */
#include "frontend_shared/title.h"

namespace varnek {

std::string running_title(std::string_view program_path) {
  // substr clamps to the path's length, so a short or empty path is kept whole.
  std::string title(program_path.substr(0, kMaxTitlePath));
  for (char& c : title) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and up are kept, so UTF-8 letters pass unchanged.
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return title;
}

std::string inactive_title(std::string_view program_path) {
  return "[Inactive " + running_title(program_path) + "]";
}

std::string title_sequence(std::string_view title) {
  return "\x1b]0;" + std::string(title) + "\x07";
}

}  // namespace varnek
