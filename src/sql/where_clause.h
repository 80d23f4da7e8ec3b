#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "analysis/where.h"
#include "kb/search.h"

namespace varnek {

/// Condition text as it grows along one way of the search: the text, and
/// whether a record joined it with "or". The flag travels with the text, so a
/// way that is given up takes its "or" with it.
struct ConditionText {
  std::string text;
  bool has_or = false;

  /// A point to come back to when a way is given up: the length and the flag.
  struct Mark {
    std::size_t size;
    bool has_or;
  };
  Mark mark() const { return {text.size(), has_or}; }
  /// Cuts the text back to `mark`: what was added since is forgotten.
  void cut_to(Mark mark) {
    text.resize(mark.size);
    has_or = mark.has_or;
  }

  bool operator==(const ConditionText&) const = default;
};

/// Appends `value` to `text` as a literal: between single quotes, each quote
/// inside doubled.
void append_quoted(std::string& text, std::string_view value);

/// Adds to `text` the conjunction that joins a condition with alliance word
/// `alliance` to it: none when the text is empty, "and " for the alliance
/// words "", "and" and "with", "or " for "or". False, after writing "Unknown
/// alliance: " and the word, for any other word; `text` is then unchanged.
bool construct_add_alliance(const Search& search, std::string_view alliance, ConditionText& text);

/// Appends "table.column = 'value' " to `text`, each single quote in the value
/// doubled and the names written as identifiers.
void construct_one_where(const Search& search, TableRef table, std::string_view column,
                         std::string_view value, std::string& text);

/// The condition text of `records` after `text`. Each record takes the first
/// way that lets the rest of the list succeed too: no condition for a bare
/// table mention, each default column of its table, each matching column fact.
/// A record with no way left writes "Unknown table with column: " and the
/// record, and makes the record before it try its next way. False when the
/// first record runs out of ways.
bool construct_where(const Search& search, std::span<const Where> records,
                     const ConditionText& text, ConditionText& result);

/// Appends to `text` what follows WHERE: the condition text and the join text
/// joined by " and ", or whichever of them is not empty. Conditions that hold
/// an "or" are put in parentheses before the join text, so that the join binds
/// every branch and not only the last.
void append_wherestring(std::string& text, const ConditionText& conditions, std::string_view joins);

}  // namespace varnek
