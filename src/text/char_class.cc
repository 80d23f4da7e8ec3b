#include "text/char_class.h"

#include <string_view>

namespace varnek {

std::array<std::uint8_t, 256> CH_ClassTab;
std::array<unsigned char, 256> CH_UpperTab;
std::array<unsigned char, 256> CH_LowerTab;

namespace {

// The 23 bytes of class 3. Every other printable sign of 0x21-0x7E is class 5.
constexpr std::string_view kPunctuation = "!\"$%'()*+,-./:;<=>[]_|~";

// The fixed class of a byte 0x00-0x7E that is neither a digit nor a letter.
CharClass fixed_class(unsigned char byte) {
  if (byte == 0x00) return kEndOfText;
  if (byte == 0x09 || byte == 0x20) return kBlank;
  if ((byte >= 0x0A && byte <= 0x0D) || byte == 0x1A) return kLineBreak;
  if (kPunctuation.find(static_cast<char>(byte)) != std::string_view::npos) return kPunct;
  return kOther;
}

// Digits first, then upper-case and lower-case letters, then the fixed table. Bytes above
// 0x7F are never letters: they are classified as in the C locale, computed here
// rather than asked of <cctype>, so the user's locale cannot change them.
CharClass class_of(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return kDigit;
  if (byte >= 'A' && byte <= 'Z') return kUpper;
  if (byte >= 'a' && byte <= 'z') return kLower;
  if (byte < 0x7F) return fixed_class(byte);
  return kOther;
}

}  // namespace

void CH_Init() {
  for (int i = 0; i < 256; ++i) {
    auto byte = static_cast<unsigned char>(i);
    CH_ClassTab[i] = class_of(byte);
    // ASCII case mapping only; every other byte maps to itself.
    CH_UpperTab[i] = (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
    CH_LowerTab[i] = (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
  }
}

}  // namespace varnek
