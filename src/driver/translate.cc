#include "driver/translate.h"

#include "analysis/frame.h"
#include "kb/search.h"
#include "sql/construct_sql.h"
#include "text/tokeniser.h"

namespace varnek {

bool translate(const KnowledgeBase& kb, Console& messages, Trail& trail, QuestionLists& lists,
               std::string_view question, std::string& sql) {
  // Everything built for the question, table references included, ends with it.
  trail.reset();
  Search search{kb, trail, messages};
  tokeniser(kb, question, lists.tokens);
  std::string_view phrase;
  return analysis(search, lists.tokens, phrase, lists.subject, lists.object) &&
         constructsql(search, phrase, lists.subject, lists.object, lists.sql, sql);
}

}  // namespace varnek
