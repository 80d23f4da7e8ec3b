/*
 * Checks on request headers: whether Host names an allowed server, whether Content-Type is JSON,
 * and what Content-Length holds. host_allowed trims spaces and tabs, reduces the header to a bare
 * name with host_name, and compares it with each allowed name using equal_ignoring_case.
 * is_json_type uses the same trimming and comparison on the part before any ';'.
 */
#include "web/request_guards.h"

#include <cctype>
#include <limits>

namespace varnek::web {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The name or address of a Host header, without its port and brackets;
// empty when the header is not of that shape.
std::string_view host_name(std::string_view host) {
  // A bracketed IPv6 address: "[::1]:8080" has ']' at 4, rest ":8080", and gives "::1"; no ']' or
  // anything but a colon after it gives empty.
  if (host.starts_with('[')) {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) return {};
    std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return {};
    return host.substr(1, close - 1);
  }
  // The first colon starts the port, so "localhost.:80" becomes "localhost." and then "localhost".
  std::size_t colon = host.find(':');
  if (colon != std::string_view::npos) host = host.substr(0, colon);
  if (host.ends_with('.')) host.remove_suffix(1);
  return host;
}

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool host_allowed(std::string_view host, std::span<const std::string> names) {
  std::string_view name = host_name(trimmed(host));
  if (name.empty()) return false;
  for (std::string_view allowed : names) {
    if (allowed.ends_with('.')) allowed.remove_suffix(1);
    if (equal_ignoring_case(name, allowed)) return true;
  }
  return false;
}

bool is_json_type(std::string_view type) {
  // With no ';', substr takes the whole text, so "application/jsonp" compares unequal and is
  // refused.
  std::size_t semicolon = type.find(';');
  return equal_ignoring_case(trimmed(type.substr(0, semicolon)), "application/json");
}

std::optional<std::size_t> content_length(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<std::size_t>(c - '0');
    // value * 10 + digit fits iff value <= (kMax - digit) / 10, checked before multiplying so
    // nothing wraps.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace varnek::web
