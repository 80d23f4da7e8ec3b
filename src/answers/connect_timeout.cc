/*
 * Turns a connect_timeout option into seconds: blanks trimmed, one leading plus allowed, and the
 * rest must be a whole decimal number. Non-positive values give the default and 1 is raised to 2.
 */
#include "answers/connect_timeout.h"

#include <charconv>

namespace varnek {
namespace {

constexpr int kLeastSeconds = 2;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> connect_timeout_seconds(std::string_view given) {
  std::string_view number = trimmed(given);
  if (number.empty()) return kDefaultConnectTimeoutSeconds;
  // from_chars takes no plus sign, so it is removed here; a lone "-" still fails to parse.
  if (number.front() == '+') number.remove_prefix(1);
  int seconds = 0;
  // An out-of-range value such as "99999999999" sets an error and gives nothing.
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (seconds <= 0) return kDefaultConnectTimeoutSeconds;
  return seconds < kLeastSeconds ? kLeastSeconds : seconds;
}

}  // namespace varnek
