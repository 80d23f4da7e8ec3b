#pragma once

#include <string_view>

#include "analysis/where.h"
#include "kb/search.h"

namespace varnek {

/// Resolves one word to a table: the `table` fact named exactly `word`, or else
/// the one named `word` + "s". Returns true iff one was found, in `table`.
bool tables(const Search& search, Word word, TableRef& table);

/// As above for a text, looked up first.
bool tables(const Search& search, std::string_view word, TableRef& table);

/// Decides the table at the start of a condition. Rules, first that applies:
/// prepositions followed by a table word (all consumed); a table word
/// (consumed); otherwise `current`, when its name is not empty (nothing
/// consumed). Returns false when the rule that applies finds no table:
/// prepositions not followed by a table word, or an empty-named current table.
bool select_table(const Search& search, Tokens tokens, TableRef current, TableRef& table,
                  Tokens& rest);

}  // namespace varnek
