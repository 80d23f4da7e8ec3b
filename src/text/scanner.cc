#include "text/scanner.h"

#include <array>
#include <cstdint>

#include "text/char_class.h"

namespace varnek {
namespace {

// Every access goes through this: a position at or past the end reads as "no
// byte", so no reading ever looks beyond the view (NUL is an ordinary byte).
bool byte_is(std::string_view text, std::size_t pos, char wanted) {
  return pos < text.size() && text[pos] == wanted;
}

bool is_digit_at(std::string_view text, std::size_t pos) {
  return pos < text.size() && char_class(text[pos]) == kDigit;
}

bool is_exponent_letter_at(std::string_view text, std::size_t pos) {
  return pos < text.size() && CH_LowerTab[static_cast<unsigned char>(text[pos])] == 'e';
}

// The value of `c` as a digit of `base`, or -1 when it is none.
int digit_value(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < static_cast<int>(base) ? value : -1;
}

// The base announced at `pos` and the length of its prefix (0x, 0X, 0o, 0O).
unsigned read_base(std::string_view text, std::size_t pos, std::size_t& prefix) {
  prefix = 2;
  if (byte_is(text, pos, '0')) {
    if (byte_is(text, pos + 1, 'x') || byte_is(text, pos + 1, 'X')) return 16;
    if (byte_is(text, pos + 1, 'o') || byte_is(text, pos + 1, 'O')) return 8;
  }
  prefix = 0;
  return 10;
}

// Consumes the digits of `base` from `pos` while the value stays within
// `limit`. Returns the number consumed, or 0 when there is none or on overflow.
std::size_t read_digits(std::string_view text, std::size_t pos, unsigned base,
                        std::uint32_t limit) {
  // The value stays within `limit` < 2^32, so one more digit fits in 64 bits.
  std::uint64_t value = 0;
  std::size_t count = 0;
  for (; pos + count < text.size(); ++count) {
    int digit = digit_value(text[pos + count], base);
    if (digit < 0) break;
    value = value * base + static_cast<std::uint64_t>(digit);
    if (value > limit) return 0;
  }
  return count;
}

std::size_t skip_decimal_digits(std::string_view text, std::size_t pos) {
  while (is_digit_at(text, pos)) ++pos;
  return pos;
}

// An exponent after its letter: an optional sign, then digits, possibly none.
std::size_t skip_exponent(std::string_view text, std::size_t pos) {
  if (byte_is(text, pos, '+') || byte_is(text, pos, '-')) ++pos;
  return skip_decimal_digits(text, pos);
}

// A number at `start` ends where the integer reading ends, unless the real
// reading could go on there (a full stop, e or E before a digit or minus-digit).
std::size_t number_length(std::string_view text, std::size_t start) {
  std::size_t n = SCAN_Intg(text.substr(start));
  if (n > 0) {
    std::size_t t = start + n;
    bool real_goes_on = byte_is(text, t, '.') || byte_is(text, t, 'e') || byte_is(text, t, 'E');
    bool digit_follows =
        is_digit_at(text, t + 1) || (byte_is(text, t + 1, '-') && is_digit_at(text, t + 2));
    if (!(real_goes_on && digit_follows)) return n;
  }
  return SCAN_Real1(text.substr(start));
}

// Letters, digits and `_`, the bytes a name is made of, as one table read.
constexpr std::array<bool, 256> kNameBytes = char_tables::table_of<bool>([](unsigned char byte) {
  CharClass cls = char_tables::class_of(byte);
  return cls == kLower || cls == kUpper || cls == kDigit || byte == '_';
});

// Blanks and line breaks, the bytes between tokens.
constexpr std::array<bool, 256> kSpaceBytes = char_tables::table_of<bool>([](unsigned char byte) {
  CharClass cls = char_tables::class_of(byte);
  return cls == kBlank || cls == kLineBreak;
});

bool is_name_byte(char c) { return kNameBytes[static_cast<unsigned char>(c)]; }

std::size_t name_length(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && is_name_byte(text[end])) ++end;
  return end - start;
}

// The token of `length` bytes at `start`, and the text after it. Both are
// within the text by construction, so no bound is checked again.
bool take_token(std::string_view text, std::size_t start, std::size_t length,
                std::string_view& token, std::string_view& rest) {
  token = std::string_view(text.data() + start, length);
  rest = std::string_view(text.data() + start + length, text.size() - start - length);
  return true;
}

// The number at `start`. Kept out of line and reached by a tail call: most
// tokens are names, and their way through the scanner then saves no registers
// for the readings of a number.
[[gnu::noinline]] bool take_number(std::string_view text, std::size_t start,
                                   std::string_view& token, std::string_view& rest) {
  return take_token(text, start, number_length(text, start), token, rest);
}

}  // namespace

bool PSTR_fr_tok_ioo(std::string_view text, std::string& token, std::string_view& rest) {
  std::string_view view;
  if (!PSTR_fr_tok_ioo(text, view, rest)) return false;
  token.assign(view);
  return true;
}

bool PSTR_fr_tok_ioo(std::string_view text, std::string_view& token, std::string_view& rest) {
  std::size_t start = 0;
  while (start < text.size() && kSpaceBytes[static_cast<unsigned char>(text[start])]) ++start;
  if (start == text.size()) return false;
  char c = text[start];
  CharClass cls = char_class(c);
  if (cls == kDigit) return take_number(text, start, token, rest);
  bool name = cls == kLower || cls == kUpper || c == '_';
  return take_token(text, start, name ? name_length(text, start) : 1, token, rest);
}

std::size_t SCAN_Intg(std::string_view text) {
  std::size_t pos = 0;
  while (byte_is(text, pos, ' ')) ++pos;
  std::uint32_t limit = 4294967295u;
  if (byte_is(text, pos, '-')) {
    ++pos;
    limit = 2147483647u;
  }
  std::size_t prefix = 0;
  unsigned base = read_base(text, pos, prefix);
  std::size_t digits = read_digits(text, pos + prefix, base, limit);
  return digits == 0 ? 0 : pos + prefix + digits;
}

std::size_t SCAN_Real1(std::string_view text) {
  std::size_t pos = skip_decimal_digits(text, 0);
  bool has_digit = pos > 0;
  if (is_exponent_letter_at(text, pos)) {
    pos = skip_exponent(text, pos + 1);
  } else if (byte_is(text, pos, '.')) {
    std::size_t fraction_end = skip_decimal_digits(text, pos + 1);
    has_digit = has_digit || fraction_end > pos + 1;
    pos = fraction_end;
    if (is_exponent_letter_at(text, pos)) pos = skip_exponent(text, pos + 1);
  }
  return has_digit ? pos : 0;
}

}  // namespace varnek
