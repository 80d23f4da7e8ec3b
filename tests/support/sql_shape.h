#pragma once

#include <string_view>

namespace varnek::support {

/// True iff `sql` reads as well formed to a SQL lexer: every single-quoted
/// value and every double-quoted name is closed (a doubled quote inside stands
/// for itself), and the parentheses outside them balance, none closing before
/// it opens.
inline bool sql_quotes_and_parentheses_balance(std::string_view sql) {
  int depth = 0;
  char quote = 0;  // the quote of the value or name being read, or 0
  for (std::size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (quote != 0) {
      if (c != quote) continue;
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        ++i;
      } else {
        quote = 0;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth < 0) {
      return false;
    }
  }
  return quote == 0 && depth == 0;
}

}  // namespace varnek::support
