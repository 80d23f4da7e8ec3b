#pragma once

#include <string_view>

#include "console/console.h"
#include "kb/table_ref.h"
#include "kb/term.h"

namespace varnek {

// Legacy names, in plain words (RNT_: the run-time term routines):
//   RNT_WriteTerm    writes a term as the fact file spells it

/// Writes `value`, of type `type`, to the console in the fact file's syntax,
/// without a line break. A string is quoted, with line feed, carriage return,
/// double quote and backslash written as \n, \r, \" and \\, so the reader gets
/// back exactly the same bytes; a set table reference is written as a string,
/// an unset one as _; a record as its functor and, when it has arguments,
/// those in parentheses separated by single commas.
/// REQUIRES: `value` is a value of `type`.
void RNT_WriteTerm(Console& console, const TypeDesc& type, const Value& value);

/// The `where` record (of where_type()) for a condition on `table`: the table
/// as it reads now at the end of its chain (set or unset), then the column,
/// the value and the alliance word.
Value where_value(const Trail& trail, TableRef table, std::string_view column,
                  std::string_view value, std::string_view alliance);

}  // namespace varnek
