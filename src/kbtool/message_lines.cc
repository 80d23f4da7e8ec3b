/*
 * Prepares text for standard error. It splits the text into lines, gives each line the prefix, and
 * writes every control byte other than a tab as four visible characters.
 */
#include "kbtool/message_lines.h"

namespace varnek {
namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

void append_visible(std::string& out, std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : line) {
    if (c == '\t' || !is_control(c)) {
      out.push_back(c);
    } else {
      auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      // The high and low halves of the byte pick two hex digits, so a carriage return, 0x0D,
      // becomes \x0d.
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
}

}  // namespace

bool has_control_byte(std::string_view name) {
  for (char c : name) {
    if (is_control(c)) return true;
  }
  return false;
}

std::string message_lines(std::string_view prefix, std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string out;
  std::size_t start = 0;
  while (true) {
    std::size_t feed = text.find('\n', start);
    out += prefix;
    // On the last piece, feed is npos, which substr takes as "to the end".
    append_visible(out, text.substr(start, feed == std::string_view::npos ? feed : feed - start));
    out.push_back('\n');
    if (feed == std::string_view::npos) return out;
    start = feed + 1;
  }
}

}  // namespace varnek
