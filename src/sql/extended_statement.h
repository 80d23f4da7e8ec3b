#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "analysis/extended_reading.h"
#include "analysis/vocabulary.h"
#include "kb/search.h"
#include "sql/join_chain.h"
#include "sql/where_clause.h"

namespace varnek {

/// The lists and texts the statement of an extended question is built from.
/// The caller keeps them from one question to the next, so that their storage
/// is reused.
struct ExtendedSqlLists {
  NameList tables;  // the conditions' tables
  ChainLists chain;
  std::string join_text;
  ConditionText conditions;
  std::string value;  // one value as the statement holds it
};

/// Appends one condition, a blank after it: "t.c = 'v' ", with >, <, >=, <=
/// or <> in place of = for those comparisons, "t.c BETWEEN 'a' AND 'b' ", or
/// "CAST(t.c AS text) LIKE '%v%' ESCAPE '!' " for containing (any column type
/// reads as text; the escape character is one that no server setting gives a
/// meaning inside a literal). Values are taken from `question` as typed, a
/// quoted one without its quotes; `value` is room for one.
void append_extended_condition(std::string& text, std::string_view question, Word table,
                               const ExtendedCondition& condition, std::string& value);

/// The statement for a reading of `question`, in the shape of the classic
/// ones: "SELECT DISTINCT t.* " (or "SELECT count(DISTINCT t.*) " for a
/// count) for the subject t, "FROM " and the tables separated by ", ", then,
/// unless there is nothing to filter on, "WHERE " and the conditions, each
/// followed by one blank and joined by "and " or "or ", then " and " and the
/// join conditions (so two blanks stand before that "and"). Conditions joined
/// by "or" are put in parentheses before the join conditions. Unlike a
/// classic statement it never ends with a blank.
///
/// A count per group selects the group's column before the count and ends
/// with " GROUP BY " and " ORDER BY " that column. Chosen columns, an
/// aggregate and sorting are taken over the subject's rows, each once: the
/// statement above becomes the inner one of "SELECT x.c1, x.c2 FROM (...) AS x"
/// (or "x.*", or "avg(x.c)" and the like), followed by " ORDER BY x.c" and
/// " DESC" when sorted.
///
/// False when two of the tables cannot be joined; `unjoined` then names them.
bool construct_extended_sql(const Search& search, const Vocabulary& vocabulary,
                            std::string_view question, const ExtendedReading& reading,
                            ExtendedSqlLists& lists, std::string& sql,
                            std::pair<Word, Word>& unjoined);

}  // namespace varnek
