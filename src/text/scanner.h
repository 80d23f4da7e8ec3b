#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

// Legacy names, in plain words (PSTR_: the string primitives, whose last
// letters give each argument in (i) or out (o); SCAN_: the number scanner):
//   PSTR_fr_tok_ioo  front token: takes the first token off a text
//   SCAN_Intg        scan an integer at the start of a text
//   SCAN_Real1       scan a real number at the start of a text

/// Takes the first token (a name, a number or a single sign) off `text`.
/// Returns false when the text is empty or holds only blanks and line breaks;
/// `token` and `rest` are then left as they were. On success `token` holds the
/// bytes of the token as spelled in the text, and `rest` views the text after
/// it, the blanks that follow it included. Never reads past the end of `text`;
/// a NUL byte is an ordinary one-byte token.
bool PSTR_fr_tok_ioo(std::string_view text, std::string& token, std::string_view& rest);

/// As above, with `token` viewing the token's bytes in `text` instead of a copy.
bool PSTR_fr_tok_ioo(std::string_view text, std::string_view& token, std::string_view& rest);

/// Reads an integer (decimal, 0x hexadecimal or 0o octal) at the start of
/// `text`, after optional spaces and an optional minus. Returns the number of
/// bytes read, or 0 when the reading fails: no digit of the base, or a value
/// above 4294967295 (above 2147483647 after a minus).
std::size_t SCAN_Intg(std::string_view text);

/// Reads a real number (digits, fraction, exponent) at the start of `text`.
/// The exponent letter may be e or E, and with its optional sign belongs to the
/// number even when no exponent digit follows. Returns the number of bytes
/// read, or 0 when no digit was read before or after the full stop.
std::size_t SCAN_Real1(std::string_view text);

}  // namespace varnek
