#pragma once

#include <cstddef>
#include <string_view>

namespace varnek::web {

/// The length of the well-formed UTF-8 sequence at the start of `text`
/// (1 to 4), or 0 when `text` is empty or does not start with one. Overlong
/// forms, surrogates and code points above U+10FFFF are not well formed.
std::size_t utf8_sequence_length(std::string_view text);

}  // namespace varnek::web
