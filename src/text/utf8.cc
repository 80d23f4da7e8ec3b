/*
 * Decodes the first UTF-8 character of a text by checking its lead byte, the allowed range of its
 * second byte and its further continuation bytes, and gives the sequence length. The length-only
 * function calls the decoder with a scratch code point.
 */
#include "text/utf8.h"

namespace varnek {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_decode(std::string_view text, char32_t& code) {
  if (text.empty()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length;
  // The range the second byte must fall in: it rules out overlong forms,
  // surrogates and code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
  }
  // 0x7F >> length keeps the lead's payload bits: 0xE2 in a 3-byte sequence gives 0x2, and then
  // 0x82 and 0xAC build 0x20AC.
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  return length;
}

std::size_t utf8_sequence_length(std::string_view text) {
  char32_t code = 0;
  return utf8_decode(text, code);
}

}  // namespace varnek
