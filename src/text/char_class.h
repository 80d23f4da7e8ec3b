#pragma once

#include <array>
#include <cstdint>

namespace varnek {

/// Class codes of the character class table.
enum CharClass : std::uint8_t {
  kDigit = 0,
  kLower = 1,
  kUpper = 2,
  kPunct = 3,
  kEndOfText = 4,
  kOther = 5,
  kLineBreak = 6,
  kBlank = 7,
};

/// The class of every byte value; filled once by CH_Init.
extern std::array<std::uint8_t, 256> CH_ClassTab;
/// Upper-case and lower-case mapping of every byte; filled once by CH_Init.
extern std::array<unsigned char, 256> CH_UpperTab;
extern std::array<unsigned char, 256> CH_LowerTab;

/// Fills the class and case tables. Bytes above 0x7F are classified as in the
/// C locale (none is a letter), so results never depend on the user's environment.
void CH_Init();

/// The class of a byte.
inline CharClass char_class(char c) {
  return static_cast<CharClass>(CH_ClassTab[static_cast<unsigned char>(c)]);
}

}  // namespace varnek
