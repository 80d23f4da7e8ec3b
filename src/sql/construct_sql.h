#pragma once

#include <string>

#include "analysis/where.h"
#include "kb/search.h"
#include "sql/joins.h"
#include "sql/list_helpers.h"
#include "sql/where_clause.h"

namespace varnek {

/// "SELECT DISTINCT t.* " for the phrases "In which" and "Which", or
/// "SELECT count(t.*) " for "How much", where t is the table of the first
/// subject condition. False for any other phrase or an empty subject list.
bool construct_select(const Search& search, std::string_view phrase, const WhereList& subject,
                      std::string& select);

/// Makes a "How much" select text count each subject row once when the FROM
/// list joins two or more tables: "SELECT count(DISTINCT t.*) ". Any other
/// select text, or a single table, is left as it is.
void count_each_row_once(std::string& select, const NameList& from);

/// `names` with the table name of every record added once, each new name put
/// in front: the names in reverse order of first appearance.
NameList construct_listtable(const Search& search, const WhereList& records, NameList names);

/// `names` with the record's table name put in front, unless it is there already.
NameList add_new_tabel(const Search& search, const Where& where, NameList names);

/// `text` + the names separated by ", " and followed by one blank. False for
/// an empty list.
bool construct_from(const NameList& names, std::string text, std::string& from);

/// The lists and texts the SQL stage builds for one question. The caller keeps
/// them from one question to the next, so that their storage is reused; each
/// is refilled by constructsql.
struct SqlLists {
  WhereList records;  // the subject conditions, then the object ones
  NameList tables;    // the conditions' tables
  JoinLists join;
  std::string join_text;
  ConditionText conditions;
};

/// The whole SELECT statement for a question's phrase and conditions; without
/// any condition or join it ends with the FROM list and has no WHERE. False
/// when the phrase has no SELECT form, the tables cannot be joined, or the
/// conditions cannot be placed (after their messages).
bool constructsql(const Search& search, std::string_view phrase, const WhereList& subject,
                  const WhereList& object, std::string& sql);

/// As above, with every list taken from `lists`.
bool constructsql(const Search& search, std::string_view phrase, const WhereList& subject,
                  const WhereList& object, SqlLists& lists, std::string& sql);

}  // namespace varnek
