/*
 * Builds a SQL SELECT statement for a question from its subject and object conditions, part by
 * part: the select list, the FROM list, the joins, then the WHERE clause. constructsql drives the
 * steps. construct_select picks DISTINCT rows or a count from the question phrase, and
 * construct_listtable gathers the tables named by the conditions. construct_parambind then fills
 * the join plan whose from list construct_from prints, and append_wherestring joins the join text
 * and the conditions. The working lists live in the caller's SqlLists, and each step writes into
 * them for the later steps to read.
 */
#include "sql/construct_sql.h"

#include "sql/identifier.h"
#include "sql/joins.h"
#include "sql/where_clause.h"

namespace varnek {

bool construct_select(const Search& search, std::string_view phrase, const WhereList& subject,
                      std::string& select) {
  // "In which" and "Which" select the rows of the first subject condition's table with DISTINCT,
  // and "How much" counts them; any other phrase, or an empty subject, fails before select is
  // written.
  bool distinct = phrase == "In which" || phrase == "Which";
  if ((!distinct && phrase != "How much") || subject.empty()) return false;
  select = distinct ? "SELECT DISTINCT " : "SELECT count(";
  append_identifier(select, search.trail.name(subject.front().table));
  select += distinct ? ".* " : ".*) ";
  return true;
}

void count_each_row_once(std::string& select, const NameList& from) {
  constexpr std::string_view kCount = "SELECT count(";
  // A count over two or more tables could count one row of the subject table once per joined
  // match, so DISTINCT goes inside the count; the prefix test leaves the DISTINCT select of the
  // other phrases alone.
  if (from.size() < 2 || !select.starts_with(kCount)) return;
  select.insert(kCount.size(), "DISTINCT ");
}

NameList construct_listtable(const Search& search, const WhereList& records, NameList names) {
  names.reserve(names.size() + records.size());
  // Each new table goes to the front, so the list ends in reverse order of first mention:
  // conditions on a, b, then a again give [b, a].
  for (const Where& where : records) names = add_new_tabel(search, where, std::move(names));
  return names;
}

NameList add_new_tabel(const Search& search, const Where& where, NameList names) {
  Word table = search.trail.word(where.table);
  // A table already in the list keeps its place and is not added twice.
  if (member(table, names, [] { return true; })) return names;
  names.insert(names.begin(), table);
  return names;
}

// `text` holds the statement so far, and the names follow it joined by commas with a closing
// blank, so [x, y] appends "x, y " in the form append_identifier writes; an empty list fails and
// does not write `from`.
bool construct_from(const NameList& names, std::string text, std::string& from) {
  if (names.empty()) return false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    append_identifier(text, names[i].text);
    text += i + 1 < names.size() ? ", " : " ";
  }
  from = std::move(text);
  return true;
}

bool constructsql(const Search& search, std::string_view phrase, const WhereList& subject,
                  const WhereList& object, SqlLists& lists, std::string& sql) {
  WhereList& records = lists.records;
  // Subject conditions come first, then the object's; both the table list and the WHERE conditions
  // are built from this one list.
  records.assign(subject.begin(), subject.end());
  records.insert(records.end(), object.begin(), object.end());
  // These names refer into `lists`, so they see what the later steps write there.
  const NameList& from_list = lists.join.from;
  std::string& join_text = lists.join_text;
  join_text.clear();
  ConditionText& conditions = lists.conditions;
  // The statement grows in `sql`, part by part.
  if (!construct_select(search, phrase, subject, sql)) return false;
  // The list starts empty; moving it through keeps its storage.
  lists.tables.clear();
  lists.tables = construct_listtable(search, records, std::move(lists.tables));
  // Must run before the FROM text: it fills lists.join, whose from list count_each_row_once tests
  // and construct_from prints.
  if (!construct_parambind(search, lists.tables, lists.join)) return false;
  count_each_row_once(sql, from_list);
  sql += "FROM ";
  if (!construct_from(from_list, std::move(sql), sql)) return false;
  append_bind(search, lists.join.joins, join_text);
  if (!construct_where(search, records, {}, conditions)) return false;
  if (conditions.text.empty() && join_text.empty()) {
    // Nothing to filter on: the statement ends with the FROM list, without the
    // blank that would have led to the WHERE clause.
    sql.pop_back();
  } else {
    sql += "WHERE ";
    append_wherestring(sql, conditions, join_text);
  }
  return true;
}

}  // namespace varnek
