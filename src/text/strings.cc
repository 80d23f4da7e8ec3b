/*
 * Gives the byte length of a text, embedded nul bytes included.
 */
#include "text/strings.h"

namespace varnek {

std::size_t PSTR_str_l_io(std::string_view text) { return text.size(); }

}  // namespace varnek
