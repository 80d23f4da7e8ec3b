#include "driver/translate.h"

#include "analysis/frame.h"
#include "kb/search.h"
#include "sql/construct_sql.h"
#include "text/tokeniser.h"

namespace varnek {

std::optional<std::string> translate(const KnowledgeBase& kb, Console& messages, Trail& trail,
                                     std::string_view question) {
  std::string sql;
  if (!translate(kb, messages, trail, question, sql)) return std::nullopt;
  return sql;
}

bool translate(const KnowledgeBase& kb, Console& messages, Trail& trail, std::string_view question,
               std::string& sql) {
  // Everything built for the question, table references included, ends with it.
  trail.reset();
  Search search{kb, trail, messages};
  TokenList tokens = tokeniser(kb, question);
  std::string_view phrase;
  WhereList subject, object;
  return analysis(search, tokens, phrase, subject, object) &&
         constructsql(search, phrase, subject, object, sql);
}

}  // namespace varnek
