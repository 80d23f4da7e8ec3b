#include "analysis/table_resolution.h"

#include "text/strings.h"

namespace varnek {
namespace {

// True iff a `table` fact has exactly the name `name`; `table` is then a
// reference holding it.
bool table_named(const Search& search, std::string_view name, TableRef& table) {
  TableRef candidate = search.trail.new_set(name);
  if (!search.kb.match_table(search.trail, candidate, [] { return true; })) return false;
  table = candidate;
  return true;
}

}  // namespace

bool tables(const Search& search, std::string_view word, TableRef& table) {
  return table_named(search, word, table) || table_named(search, PSTR_con_iio(word, "s"), table);
}

bool select_table(const Search& search, Tokens tokens, TableRef current, TableRef& table,
                  Tokens& rest) {
  if (!tokens.empty() && search.kb.is_preposition(tokens.front())) {
    std::size_t i = 1;
    while (i < tokens.size() && search.kb.is_preposition(tokens[i])) ++i;
    // Prepositions must lead to a table word; without one this reading of the
    // condition has no table and the search moves on.
    if (i == tokens.size() || !tables(search, tokens[i], table)) return false;
    rest = tokens.subspan(i + 1);
    return true;
  }
  if (!tokens.empty() && tables(search, tokens.front(), table)) {
    rest = tokens.subspan(1);
    return true;
  }
  if (search.trail.name(current).empty()) return false;
  table = current;
  rest = tokens;
  return true;
}

}  // namespace varnek
