#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnek::web {

/// Returns true iff the Host header `host` (a name or an address, with or
/// without ":PORT", an IPv6 address in brackets) names one of `names`,
/// compared without regard to case or to a name's final dot; the port is not
/// looked at. A browser sends the name it connected to: a page of another
/// site whose name was made to point at this server (DNS rebinding) sends its
/// own name, and is refused.
bool host_allowed(std::string_view host, std::span<const std::string> names);

/// Returns true iff `a` and `b` are equal but for the case of ASCII letters,
/// as header names are compared.
bool equal_ignoring_case(std::string_view a, std::string_view b);

/// Returns true iff the Content-Type header `type` is application/json,
/// whatever its case and parameters (such as "; charset=utf-8").
bool is_json_type(std::string_view type);

/// The number a Content-Length header holds: decimal digits only, none
/// missing, no sign or space inside; nullopt for anything else, or for a
/// number that does not fit.
std::optional<std::size_t> content_length(std::string_view text);

}  // namespace varnek::web
