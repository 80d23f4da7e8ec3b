/*
 * Escapes bytes for display and measures the escaped text in terminal columns. shown_text walks
 * its input and copies printable ASCII as it is. It decodes other high bytes with utf8_decode and
 * keeps valid characters, while control bytes, C1 controls and undecodable bytes become ASCII
 * escapes. display_width decodes its text again and sums code_width per character, so an escape
 * counts one column per character.
 */
#include "answers/shown_text.h"

#include <cstdint>

#include "text/utf8.h"

namespace varnek {
namespace {

// Indexed by a nibble, 0 to 15, giving lower-case hex digits.
constexpr char kHex[] = "0123456789abcdef";

void append_escaped_byte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      // High nibble then low: byte 0x1b gives "\x1b".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
  }
}

struct Range {
  char32_t first, last;
};

bool in_ranges(char32_t code, std::initializer_list<Range> ranges) {
  for (const Range& range : ranges) {
    // Both ends of a range are inclusive.
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

// The zero-width list is checked before the wide list; a code in neither list takes one column.
std::size_t code_width(char32_t code) {
  // Combining marks and zero-width characters.
  if (in_ranges(code, {{0x0300, 0x036F},
                       {0x1AB0, 0x1AFF},
                       {0x1DC0, 0x1DFF},
                       {0x200B, 0x200F},
                       {0x20D0, 0x20FF},
                       {0xFE00, 0xFE0F},
                       {0xFE20, 0xFE2F},
                       {0xFEFF, 0xFEFF}})) {
    return 0;
  }
  // East Asian wide and fullwidth characters, and the emoji blocks.
  if (in_ranges(code, {{0x1100, 0x115F},
                       {0x2E80, 0x303E},
                       {0x3041, 0x33FF},
                       {0x3400, 0x4DBF},
                       {0x4E00, 0x9FFF},
                       {0xA000, 0xA4CF},
                       {0xAC00, 0xD7A3},
                       {0xF900, 0xFAFF},
                       {0xFE30, 0xFE4F},
                       {0xFF00, 0xFF60},
                       {0xFFE0, 0xFFE6},
                       {0x1F300, 0x1F64F},
                       {0x1F900, 0x1F9FF},
                       {0x20000, 0x2FFFD},
                       {0x30000, 0x3FFFD}})) {
    return 2;
  }
  return 1;
}

}  // namespace

std::string shown_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[at]);
    // Space through tilde is copied without decoding; the backslash lies in this range and stays
    // unescaped.
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    char32_t code = 0;
    // Bytes below 0x80 that reach here are C0 controls or DEL, so they skip decoding and are
    // escaped.
    std::size_t length = byte >= 0x80 ? utf8_decode(bytes.substr(at), code) : 0;
    if (length == 0) {
      // Only the first byte is escaped and the walk moves on one byte. A cut three-byte sequence
      // of two bytes thus gives two escapes.
      append_escaped_byte(out, byte);
      ++at;
    } else if (code <= 0x9F) {
      // A C1 control character: some terminals obey it.
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
      at += length;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    std::size_t length = utf8_decode(text.substr(at), code);
    if (length == 0) {
      // An undecodable byte counts one column, so a width is defined for any input.
      ++width;
      ++at;
    } else {
      width += code_width(code);
      at += length;
    }
  }
  return width;
}

}  // namespace varnek
