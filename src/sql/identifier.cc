#include "sql/identifier.h"

#include <array>
#include <cstdint>

namespace varnek {
namespace {

constexpr std::uint8_t kMayStart = 1;   // an ASCII letter or `_`
constexpr std::uint8_t kMayFollow = 2;  // an ASCII letter, digit or `_`

// What each byte may be in a plain name, built at compile time: every name the
// statement writes is tested byte by byte, so the test is one table read.
constexpr std::array<std::uint8_t, 256> kIdentifierBytes = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    table[c] =
        static_cast<std::uint8_t>((letter ? kMayStart | kMayFollow : 0) | (digit ? kMayFollow : 0));
  }
  return table;
}();

std::uint8_t kind_of(char c) { return kIdentifierBytes[static_cast<unsigned char>(c)]; }

}  // namespace

bool is_plain_identifier(std::string_view name) {
  if (name.empty() || !(kind_of(name.front()) & kMayStart)) return false;
  for (char c : name.substr(1)) {
    if (!(kind_of(c) & kMayFollow)) return false;
  }
  return true;
}

void append_identifier(std::string& text, std::string_view name) {
  // An empty name stays empty: quoting it would give "", which no database
  // accepts either, and the statement's text for it is kept as it always was.
  if (name.empty() || is_plain_identifier(name)) {
    text.append(name);
    return;
  }
  text += '"';
  for (char c : name) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace varnek
