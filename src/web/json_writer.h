#pragma once

#include <string>
#include <string_view>

namespace varnek::web {

/// Appends `text` to `out` as a JSON string, quotes included. Well-formed UTF-8
/// passes as it is; every byte that is not part of a well-formed sequence
/// becomes U+FFFD, so the result is always valid JSON. Control bytes, the quote,
/// the backslash and the HTML specials < > & are escaped, so the text stays
/// inert wherever the JSON ends up.
void append_json_string(std::string& out, std::string_view text);

/// `text` as a JSON string (append_json_string).
std::string json_string(std::string_view text);

}  // namespace varnek::web
