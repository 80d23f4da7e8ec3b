#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

/// Takes the first token (a name, a number or a single sign) off `text`.
/// Returns false when the text is empty or holds only blanks and line breaks.
/// `rest` is the text after the token, the blanks that follow it included.
/// REQUIRES: CH_Init() has run.
bool PSTR_fr_tok_ioo(std::string_view text, std::string& token, std::string_view& rest);

/// Reads an unsigned integer (decimal, 0x hexadecimal or 0o octal) at the start
/// of `text`, which begins with a digit. Returns the number of bytes read, or 0
/// when the reading fails (no digit of the base, or a value above 4294967295).
std::size_t SCAN_Intg(std::string_view text);

/// Reads a real number (digits, fraction, exponent) at the start of `text`.
/// Returns the number of bytes read, or 0 when no digit was read.
std::size_t SCAN_Real1(std::string_view text);

}  // namespace varnek
