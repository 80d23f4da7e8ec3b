#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kb/knowledge_base.h"
#include "kb/term.h"

namespace varnek {

// Legacy names, in plain words (RNT_: the run-time term routines):
//   RNT_ReadTerm     reads one term (a fact) from a line
//   RNT_Assertz      adds a fact at the end of the knowledge base

/// A line of the fact file and the reading position in it.
struct LineCursor {
  std::string_view line;
  std::size_t pos = 0;
};

/// Reads one value of `type` from `at.line`, starting at `at.pos` after any
/// spaces, and leaves `at.pos` just after the value. The value replaces the
/// contents of `value`, whose storage is reused.
///
/// A string or table reference is a quoted string with the escapes \n, \r,
/// \\ and \" (a backslash before any other byte stands for itself); a table
/// reference comes out set. A string that is not closed before the end of the
/// line takes the rest of the line and leaves the position at its end, where
/// the check of the record around it fails. A record is its functor name and,
/// when the alternative has arguments, the arguments in parentheses,
/// separated by commas, with spaces around each.
///
/// Returns 0 when a value was read, else the number of the run-time error
/// that stops the reading: 1403 when an argument does not begin with a double
/// quote, 1407 when the functor is none of the alternatives, 1408 when no left
/// parenthesis follows it, 1409 when a comma or right parenthesis is missing,
/// 1410 when a string of a type with choices (the `language` fact's value) is
/// none of them. `value` is then partly read.
[[nodiscard]] int RNT_ReadTerm(const TypeDesc& type, LineCursor& at, Value& value);

/// Appends `fact` at the end of the facts of its kind, the kind being its
/// functor number. Raises run-time error 1040 when a table reference of the
/// fact is unset.
/// REQUIRES: `fact` is a value of `type`, the fact type.
void RNT_Assertz(const TypeDesc& type, const Value& fact, KnowledgeBase& kb);

}  // namespace varnek
