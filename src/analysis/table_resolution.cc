#include "analysis/table_resolution.h"

namespace varnek {

bool tables(const Search& search, Word word, TableRef& table) {
  // The knowledge base maps each word to its table, the plural included.
  Word found = search.kb.table_of_word(word);
  if (found.id == kNoName) return false;
  table = search.trail.new_set(found);
  return true;
}

bool tables(const Search& search, std::string_view word, TableRef& table) {
  return tables(search, search.kb.word(word), table);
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
