#include "analysis/conditions.h"

#include "analysis/table_resolution.h"

namespace varnek {
namespace {

constexpr int kWithColumn = 1;
constexpr int kWithValue = 2;

// Reads the parts of a condition after its table: the column and the value
// when `parts` asks for them. Each form builds its own record from the same words.
bool read_parts(const Search& search, Tokens tokens, TableRef table, std::string_view alliance,
                int parts, Where& where, Tokens& rest) {
  Where w;
  w.table = table;
  w.alliance = alliance;
  Tokens at = tokens;
  if (((parts & kWithColumn) && !select_property(search, at, w.column, at)) ||
      ((parts & kWithValue) && !select_value(at, w.value, at))) {
    return false;
  }
  where = std::move(w);
  rest = at;
  return true;
}

// Reads one condition: its table, then the parts that `parts` asks for.
bool read_condition(const Search& search, Tokens tokens, TableRef current,
                    std::string_view alliance, int parts, Where& where, Tokens& rest) {
  TableRef table;
  Tokens at;
  return select_table(search, tokens, current, table, at) &&
         read_parts(search, at, table, alliance, parts, where, rest);
}

}  // namespace

bool select_value(Tokens tokens, std::string_view& value, Tokens& rest) {
  if (tokens.empty()) return false;
  value = tokens.front().text;
  rest = tokens.subspan(1);
  return true;
}

bool select_property(const Search& search, Tokens tokens, Word& column, Tokens& rest) {
  if (tokens.size() >= 2 && search.kb.is_preposition(tokens[0])) {
    column = tokens[1];
    rest = tokens.subspan(2);
    return true;
  }
  if (tokens.empty()) return false;
  bool listed = search.kb.tables_of_column(search.trail, tokens[0], [](TableRef) { return true; });
  if (!listed) return false;
  column = tokens[0];
  rest = tokens.subspan(1);
  return true;
}

bool determine_where3(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest) {
  return read_condition(search, tokens, current, alliance, kWithColumn | kWithValue, where, rest);
}

bool determine_where2(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest) {
  return read_condition(search, tokens, current, alliance, kWithValue, where, rest);
}

bool determine_where1(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest) {
  return read_condition(search, tokens, current, alliance, 0, where, rest);
}

void select_alliance(const Search& search, Tokens tokens, TableRef table, WhereList& records,
                     Tokens& rest) {
  rest = tokens;
  if (tokens.empty() || !search.kb.is_alliance(tokens.front())) return;
  // Only the first reading of the continuation is ever used.
  determine_wheres(search, tokens.subspan(1), table, tokens.front().text, records,
                   [&](Tokens after) {
                     rest = after;
                     return true;
                   });
}

bool determine_wheres(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, WhereList& records,
                      FunctionRef<bool(Tokens rest)> k) {
  // The forms in their order: full condition, value condition, table mention.
  // All three take the table the same way, so it is selected once for them.
  static constexpr int kForms[] = {kWithColumn | kWithValue, kWithValue, 0};
  TableRef table;
  Tokens after_table;
  if (!select_table(search, tokens, current, table, after_table)) return false;
  // The records of a reading grow at the end of the list and are cut back to
  // here when the reading is given up, as the trail is undone to its mark.
  const std::size_t start = records.size();
  for (int parts : kForms) {
    std::size_t mark = search.trail.mark();
    Where first;
    Tokens after_first;
    if (read_parts(search, after_table, table, alliance, parts, first, after_first)) {
      // The conditions after an alliance word take the first one's table.
      records.push_back(first);
      Tokens rest;
      select_alliance(search, after_first, table, records, rest);
      if (k(rest)) return true;
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(start), records.end());
    }
    search.trail.undo_to(mark);
  }
  return false;
}

}  // namespace varnek
