#include "web/json_writer.h"

#include "text/utf8.h"

namespace varnek::web {
namespace {

void append_unicode_escape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

// The short escapes JSON has; the other bytes that need escaping use \uXXXX.
const char* short_escape(char byte) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    default:
      return nullptr;
  }
}

bool needs_unicode_escape(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || byte == '<' || byte == '>' || byte == '&';
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    std::size_t length = utf8_sequence_length(text);
    // Only one byte is dropped, so each stray byte becomes its own U+FFFD and the next sequence is
    // tried right after it.
    if (length == 0) {
      append_unicode_escape(out, 0xFFFD);
      text.remove_prefix(1);
      continue;
    }
    if (length == 1) {
      char byte = text.front();
      if (const char* escape = short_escape(byte)) {
        out += escape;
      } else if (needs_unicode_escape(static_cast<unsigned char>(byte))) {
        append_unicode_escape(out, static_cast<unsigned char>(byte));
      } else {
        out += byte;
      }
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out += '"';
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

}  // namespace varnek::web
