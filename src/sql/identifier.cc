#include "sql/identifier.h"

namespace varnek {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_plain_identifier(std::string_view name) {
  if (name.empty() || !(is_ascii_letter(name.front()) || name.front() == '_')) return false;
  for (char c : name.substr(1)) {
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '_') return false;
  }
  return true;
}

void append_identifier(std::string& text, std::string_view name) {
  // An empty name stays empty: quoting it would give "", which no database
  // accepts either, and the statement's text for it is kept as it always was.
  if (name.empty() || is_plain_identifier(name)) {
    text += name;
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
