#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

// Legacy names, in plain words (PSTR_: the string primitives; the letters
// after the last underscore: each argument in (i) or out (o)):
//   PSTR_str_l_io    string length: the number of bytes of a text

/// Splits the first `count` bytes off `text`: `front` gets a copy of them and
/// `rest` views the text from byte `count` onward. Returns false, leaving both
/// as they were, when the text is shorter than `count` bytes.
bool PSTR_fr_str(std::size_t count, std::string_view text, std::string& front,
                 std::string_view& rest);

/// The number of bytes of `text`.
std::size_t PSTR_str_l_io(std::string_view text);

/// A new text: `first` followed by `second`.
std::string PSTR_con_iio(std::string_view first, std::string_view second);

}  // namespace varnek
