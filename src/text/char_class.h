#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnek {

// Legacy names, in plain words (CH_: the character tables):
//   CH_ClassTab      each byte's character class
//   CH_UpperTab      each byte in upper case
//   CH_LowerTab      each byte in lower case
//   CH_Init          the character tables' step of start-up (nothing left to do)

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

namespace char_tables {

// The 23 bytes of class 3. Every other printable sign of 0x21-0x7E is class 5.
inline constexpr std::string_view kPunctuation = "!\"$%'()*+,-./:;<=>[]_|~";

// The fixed class of a byte 0x00-0x7E that is neither a digit nor a letter.
constexpr CharClass fixed_class(unsigned char byte) {
  if (byte == 0x00) return kEndOfText;
  if (byte == 0x09 || byte == 0x20) return kBlank;
  if ((byte >= 0x0A && byte <= 0x0D) || byte == 0x1A) return kLineBreak;
  if (kPunctuation.find(static_cast<char>(byte)) != std::string_view::npos) return kPunct;
  return kOther;
}

// Digits first, then upper-case and lower-case letters, then the fixed table.
// Bytes above 0x7F are never letters: they are classified as in the C locale,
// so the user's locale cannot change them.
constexpr CharClass class_of(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return kDigit;
  if (byte >= 'A' && byte <= 'Z') return kUpper;
  if (byte >= 'a' && byte <= 'z') return kLower;
  if (byte < 0x7F) return fixed_class(byte);
  return kOther;
}

// A table of 256 entries, `entry` applied to every byte value.
template <class T, class Entry>
constexpr std::array<T, 256> table_of(Entry entry) {
  std::array<T, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<T>(entry(static_cast<unsigned char>(i)));
  return table;
}

}  // namespace char_tables

/// The class of every byte value. Built at compile time, so it is complete
/// before any code runs; it never changes.
inline constexpr std::array<std::uint8_t, 256> CH_ClassTab =
    char_tables::table_of<std::uint8_t>(char_tables::class_of);

/// Upper-case and lower-case mapping of every byte: ASCII letters only, every
/// other byte maps to itself. Built at compile time like the class table.
inline constexpr std::array<unsigned char, 256> CH_UpperTab = char_tables::table_of<unsigned char>(
    [](unsigned char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; });
inline constexpr std::array<unsigned char, 256> CH_LowerTab = char_tables::table_of<unsigned char>(
    [](unsigned char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; });

/// The character tables' step of start-up. The tables are complete from
/// compile time on, so it has nothing left to do; it stays so that start-up
/// names every step it takes, in order.
void CH_Init();

/// The class of a byte.
constexpr CharClass char_class(char c) {
  return static_cast<CharClass>(CH_ClassTab[static_cast<unsigned char>(c)]);
}

}  // namespace varnek
