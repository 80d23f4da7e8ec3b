#include "sql/extended_statement.h"

#include <algorithm>

#include "sql/construct_sql.h"
#include "sql/identifier.h"
#include "text/question_words.h"

namespace varnek {
namespace {

// The value as the question gives it: a quoted one without its quotes.
void value_of(std::string_view question, const ValueText& text, std::string& value) {
  std::string_view typed = question.substr(text.begin, text.end - text.begin);
  if (text.quoted) {
    unquote(typed, value);
  } else {
    value.assign(typed);
  }
}

// A LIKE pattern that finds `value` anywhere: its %, _ and ! stand for
// themselves behind the escape character !.
void containing_pattern(std::string& value) {
  std::string pattern = "%";
  for (char c : value) {
    if (c == '%' || c == '_' || c == '!') pattern += '!';
    pattern += c;
  }
  pattern += '%';
  value = std::move(pattern);
}

std::string_view operator_of(Comparison comparison) {
  switch (comparison) {
    case Comparison::kGreater:
      return " > ";
    case Comparison::kLess:
      return " < ";
    case Comparison::kAtLeast:
      return " >= ";
    case Comparison::kAtMost:
      return " <= ";
    case Comparison::kNotEqual:
      return " <> ";
    default:
      return " = ";
  }
}

void append_column(std::string& text, std::string_view table, Word column) {
  append_identifier(text, table);
  text += '.';
  append_identifier(text, column.text);
}

void append_column(std::string& text, Word table, Word column) {
  append_column(text, table.text, column);
}

// The name under which the outer statement sees the subject's rows.
constexpr std::string_view kRows = "x";

std::string_view function_of(Aggregate aggregate) {
  switch (aggregate) {
    case Aggregate::kAverage:
      return "avg(";
    case Aggregate::kSum:
      return "sum(";
    case Aggregate::kHighest:
      return "max(";
    default:
      return "min(";
  }
}

// What the outer statement selects from the subject's rows: them whole,
// chosen columns, or one aggregate.
void append_outer_list(std::string& sql, const ExtendedReading& reading) {
  if (reading.columns.empty()) {
    sql += kRows;
    sql += ".*";
    return;
  }
  if (reading.aggregate != Aggregate::kNone) {
    sql += function_of(reading.aggregate);
    append_column(sql, kRows, reading.columns.front());
    sql += ')';
    return;
  }
  for (std::size_t c = 0; c < reading.columns.size(); ++c) {
    if (c > 0) sql += ", ";
    append_column(sql, kRows, reading.columns[c]);
  }
}

}  // namespace

void append_extended_condition(std::string& text, std::string_view question, Word table,
                               const ExtendedCondition& condition, std::string& value) {
  value_of(question, condition.value, value);
  switch (condition.comparison) {
    case Comparison::kBetween:
      append_column(text, table, condition.column);
      text += " BETWEEN ";
      append_quoted(text, value);
      text += " AND ";
      value_of(question, condition.upper, value);
      append_quoted(text, value);
      break;
    case Comparison::kContaining:
      text += "CAST(";
      append_column(text, table, condition.column);
      text += " AS text) LIKE ";
      containing_pattern(value);
      append_quoted(text, value);
      text += " ESCAPE '!'";
      break;
    default:
      append_column(text, table, condition.column);
      text += operator_of(condition.comparison);
      append_quoted(text, value);
  }
  text += ' ';
}

bool construct_extended_sql(const Search& search, const Vocabulary& vocabulary,
                            std::string_view question, const ExtendedReading& reading,
                            ExtendedSqlLists& lists, std::string& sql,
                            std::pair<Word, Word>& unjoined) {
  // Each table once, in reverse order of first appearance, as for a classic question.
  lists.tables.clear();
  for (const ExtendedCondition& condition : reading.conditions) {
    Word table = vocabulary.table_name(condition.table);
    if (std::find(lists.tables.begin(), lists.tables.end(), table) == lists.tables.end()) {
      lists.tables.insert(lists.tables.begin(), table);
    }
  }
  if (!join_by_chains(search, vocabulary, lists.tables, lists.chain, unjoined)) return false;
  const Word subject = vocabulary.table_name(reading.conditions.front().table);
  // Chosen columns, aggregates and sorting are taken over the subject's rows,
  // each once however many joined rows match it: the outer statement reads
  // them from the inner one that finds them.
  const bool outer = !reading.columns.empty() || !reading.sort_column.text.empty();
  sql = "SELECT ";
  if (outer) {
    append_outer_list(sql, reading);
    sql += " FROM (SELECT ";
  }
  if (reading.grouped) {
    append_column(sql, vocabulary.table_name(reading.group_table), reading.group_column);
    sql += ", ";
  }
  sql += reading.count ? "count(DISTINCT " : "DISTINCT ";
  append_identifier(sql, subject.text);
  sql += reading.count ? ".*) FROM " : ".* FROM ";
  construct_from(lists.chain.join.from, std::move(sql), sql);
  lists.join_text.clear();
  append_bind(search, lists.chain.join.joins, lists.join_text);
  ConditionText& conditions = lists.conditions;
  conditions.text.clear();
  conditions.has_or = false;
  for (const ExtendedCondition& condition : reading.conditions) {
    if (condition.column.text.empty()) continue;
    construct_add_alliance(search, condition.is_or ? "or" : "and", conditions);
    append_extended_condition(conditions.text, question, vocabulary.table_name(condition.table),
                              condition, lists.value);
  }
  if (conditions.text.empty() && lists.join_text.empty()) {
    sql.pop_back();  // no WHERE, and no blank to lead to it
  } else {
    sql += "WHERE ";
    append_wherestring(sql, conditions, lists.join_text);
    // Without join conditions the statement would end with the blank that
    // follows every condition.
    if (sql.back() == ' ') sql.pop_back();
  }
  if (reading.grouped) {
    const Word group_table = vocabulary.table_name(reading.group_table);
    for (std::string_view clause : {" GROUP BY ", " ORDER BY "}) {
      sql += clause;
      append_column(sql, group_table, reading.group_column);
    }
  }
  if (outer) {
    sql += ") AS ";
    sql += kRows;
  }
  if (!reading.sort_column.text.empty()) {
    sql += " ORDER BY ";
    append_column(sql, kRows, reading.sort_column);
    if (reading.descending) sql += " DESC";
  }
  return true;
}

}  // namespace varnek
