#pragma once

#include <string>
#include <string_view>

namespace varnek::web {

/// Appends `text` to `out` as HTML text that a browser shows exactly as
/// written and never reads as markup: & < > " ' become character references,
/// and NUL and every byte that is not part of well-formed UTF-8 become U+FFFD.
/// Safe both between tags and inside a quoted attribute value.
void append_html_text(std::string& out, std::string_view text);

}  // namespace varnek::web
