#pragma once

#include <string>
#include <string_view>

#include "analysis/extended_reading.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"
#include "sql/extended_statement.h"
#include "text/question_words.h"

namespace varnek {

/// Everything translating one extended question builds. The caller keeps it
/// from one question to the next, so that its storage is reused; like a
/// trail, it belongs to one thread.
struct ExtendedLists {
  QuestionWords words;
  ReadingLists reading_lists;
  ExtendedReading reading;
  Trail trail;
  ExtendedSqlLists sql;
};

/// Translates `question` by the extended rules: plural and singular table
/// words in any letter case, values of several words, comparisons, counts and
/// joins along the shortest chain of `bind` facts. Returns true with the
/// statement in `sql`, or false with one line (no line break) saying why in
/// `why`: the word that no reading can go on from (with the nearest known
/// word when one is close), or the two tables that cannot be joined.
///
/// Everything the question builds is kept in `lists`. `kb` is only read: any
/// number of threads may translate at once on the same knowledge base, each
/// with its own lists.
bool translate_extended(const KnowledgeBase& kb, ExtendedLists& lists, std::string_view question,
                        std::string& sql, std::string& why);

}  // namespace varnek
