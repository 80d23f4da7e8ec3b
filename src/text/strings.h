#pragma once

#include <cstddef>
#include <string_view>

namespace varnek {

/// The number of bytes of `text`.
std::size_t PSTR_str_l_io(std::string_view text);

}  // namespace varnek
