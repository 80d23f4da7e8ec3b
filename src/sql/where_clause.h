#pragma once

#include <span>
#include <string>

#include "analysis/where.h"
#include "kb/search.h"

namespace varnek {

/// Condition text as it grows along one way of the search: the text, and
/// whether a record joined it with "or". The flag travels with the text, so a
/// way that is given up takes its "or" with it.
struct ConditionText {
  std::string text;
  bool has_or = false;

  bool operator==(const ConditionText&) const = default;
};

/// `text` with the conjunction that joins `where` to it: none when `text` is
/// empty, "and " for the alliance words "", "and" and "with", "or " for "or".
/// False, after writing "Unknown alliance: " and the word, for any other word.
bool construct_add_alliance(const Search& search, const Where& where, ConditionText text,
                            ConditionText& result);

/// `text` + "table.column = 'value' ", each single quote in the value doubled
/// and the names written as identifiers.
std::string construct_one_where(const Search& search, const Where& where, std::string text);

/// The condition text of `records` after `text`. Each record takes the first
/// way that lets the rest of the list succeed too: no condition for a bare
/// table mention, each default column of its table, each matching column fact.
/// A record with no way left writes "Unknown table with column: " and the
/// record, and makes the record before it try its next way. False when the
/// first record runs out of ways.
bool construct_where(const Search& search, std::span<const Where> records,
                     const ConditionText& text, ConditionText& result);

/// The text after WHERE: the condition text and the join text joined by
/// " and ", or whichever of them is not empty. Conditions that hold an "or"
/// are put in parentheses before the join text, so that the join binds every
/// branch and not only the last.
std::string concat_wherestring(const ConditionText& conditions, const std::string& joins);

}  // namespace varnek
