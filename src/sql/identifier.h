#pragma once

#include <string>
#include <string_view>

namespace varnek {

/// True iff `name` can stand in a statement as it is: its first byte is an
/// ASCII letter or `_`, the others ASCII letters, digits or `_`.
bool is_plain_identifier(std::string_view name);

/// Appends a table or column name to `text`: a plain name (or an empty one) as
/// it is, any other between double quotes with each double quote doubled, so
/// that a name can never end the identifier and add SQL of its own.
void append_identifier(std::string& text, std::string_view name);

}  // namespace varnek
