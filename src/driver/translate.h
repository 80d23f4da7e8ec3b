#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"
#include "sql/construct_sql.h"
#include "text/tokeniser.h"

namespace varnek {

/// What translating one question builds besides its table references: the
/// tokens, the conditions and the SQL stage's lists. The caller keeps them
/// from one question to the next, so that their storage is reused; like a
/// trail, they belong to one thread.
struct QuestionLists {
  TokenList tokens;
  WhereList subject;
  WhereList object;
  SqlLists sql;
};

/// Translates one question on its own, writing the statement into `sql`.
/// Returns false when the question does not translate, and `sql` then holds
/// nothing of use. The stages write their messages (why a question does not
/// translate, for example) to `messages`; nothing else is written there.
/// `trail` is emptied first, so nothing of an earlier question survives.
/// `trail`, `lists` and `sql` keep their storage for the next question: once
/// they have grown to the questions' size, a question allocates nothing.
///
/// `kb` is only read: any number of threads may translate at once on the same
/// knowledge base, each with its own trail, lists and console.
bool translate(const KnowledgeBase& kb, Console& messages, Trail& trail, QuestionLists& lists,
               std::string_view question, std::string& sql);

}  // namespace varnek
