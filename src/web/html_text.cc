/*
 * Escapes text one UTF-8 sequence at a time. A single byte that is markup becomes its reference,
 * and a longer valid sequence is copied whole. A NUL or an invalid byte becomes U+FFFD.
 */
#include "web/html_text.h"

#include "text/utf8.h"

namespace varnek::web {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* reference(char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

}  // namespace

void append_html_text(std::string& out, std::string_view text) {
  while (!text.empty()) {
    std::size_t length = utf8_sequence_length(text);
    // Only one byte is skipped after an invalid sequence, so a valid sequence that follows it is
    // still kept.
    if (length == 0 || text.front() == '\0') {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    // Only single-byte sequences are looked up; the bytes of a multibyte sequence never count as
    // markup.
    if (const char* ref = length == 1 ? reference(text.front()) : nullptr) {
      out += ref;
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
}

}  // namespace varnek::web
