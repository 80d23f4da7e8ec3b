#pragma once

#include <cstddef>
#include <string_view>

namespace varnek {

// Legacy names, in plain words (PSTR_: the string primitives; the letters
// after the last underscore: each argument in (i) or out (o)):
//   PSTR_str_l_io    string length: the number of bytes of a text

/// The number of bytes of `text`.
std::size_t PSTR_str_l_io(std::string_view text);

}  // namespace varnek
