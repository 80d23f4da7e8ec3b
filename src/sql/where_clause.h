#pragma once

#include <span>
#include <string>

#include "analysis/where.h"
#include "kb/search.h"

namespace varnek {

/// `text` with the conjunction that joins `where` to it: none when `text` is
/// empty, "and " for the alliance words "", "and" and "with", "or " for "or".
/// False, after writing "Unknown alliance: " and the word, for any other word.
bool construct_add_alliance(const Search& search, const Where& where, std::string text,
                            std::string& result);

/// `text` + "table.column = 'value' ", each single quote in the value doubled.
std::string construct_one_where(const Search& search, const Where& where, std::string text);

/// The condition text of `records` after `text`. Each record takes the first
/// way that lets the rest of the list succeed too: no condition for a bare
/// table mention, each default column of its table, each matching column fact.
/// A record with no way left writes "Unknown table with column: " and the
/// record, and makes the record before it try its next way. False when the
/// first record runs out of ways.
bool construct_where(const Search& search, std::span<const Where> records, const std::string& text,
                     std::string& result);

/// The text after WHERE: the condition text and the join text joined by
/// " and ", or whichever of them is not empty.
std::string concat_wherestring(const std::string& conditions, const std::string& joins);

}  // namespace varnek
