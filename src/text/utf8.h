#pragma once

#include <cstddef>
#include <string_view>

namespace varnek {

/// The length of the well-formed UTF-8 sequence at the start of `text` (1 to
/// 4), with its code point in `code`; 0 when `text` is empty or does not start
/// with one, and `code` is then unchanged. Overlong forms, surrogates and code
/// points above U+10FFFF are not well formed.
std::size_t utf8_decode(std::string_view text, char32_t& code);

/// The length utf8_decode gives, without the code point.
std::size_t utf8_sequence_length(std::string_view text);

}  // namespace varnek
