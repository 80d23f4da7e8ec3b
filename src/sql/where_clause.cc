#include "sql/where_clause.h"

#include "console/io.h"
#include "kb/term.h"
#include "kb/term_writer.h"
#include "sql/identifier.h"

namespace varnek {
namespace {

// Writes a value between single quotes, doubling each quote inside it so that
// the statement stays well formed whatever the question held.
void append_quoted(std::string& text, const std::string& value) {
  text += '\'';
  for (char c : value) {
    if (c == '\'') text += '\'';
    text += c;
  }
  text += '\'';
}

// Handles `where` (column given) and the records after it; shared by the
// default-column and the named-column ways.
bool place_and_continue(const Search& search, const Where& where, std::span<const Where> remaining,
                        const ConditionText& text, ConditionText& result) {
  ConditionText joined;
  if (!construct_add_alliance(search, where, text, joined)) return false;
  joined.text = construct_one_where(search, where, std::move(joined.text));
  return construct_where(search, remaining, joined, result);
}

void report_unknown_column(const Search& search, const Where& where) {
  IO_WrStr(search.console, "Unknown table with column: ");
  RNT_WriteTerm(search.console, where_type(),
                where_value(search.trail, where.table, where.column, where.value, where.alliance));
  IO_Nl(search.console);
}

}  // namespace

bool construct_add_alliance(const Search& search, const Where& where, ConditionText text,
                            ConditionText& result) {
  if (text.text.empty()) {
    result = ConditionText{};
    return true;
  }
  const std::string& word = where.alliance;
  if (word.empty() || word == "and" || word == "with") {
    result = std::move(text);
    result.text += "and ";
  } else if (word == "or") {
    result = std::move(text);
    result.text += "or ";
    result.has_or = true;
  } else {
    IO_WrStr(search.console, "Unknown alliance: ");
    IO_WrStr(search.console, word);
    IO_Nl(search.console);
    return false;
  }
  return true;
}

std::string construct_one_where(const Search& search, const Where& where, std::string text) {
  append_identifier(text, search.trail.name(where.table));
  text += '.';
  append_identifier(text, where.column);
  text += " = ";
  append_quoted(text, where.value);
  text += ' ';
  return text;
}

bool construct_where(const Search& search, std::span<const Where> records,
                     const ConditionText& text, ConditionText& result) {
  if (records.empty()) {
    result = text;
    return true;
  }
  const Where& where = records.front();
  std::span<const Where> remaining = records.subspan(1);
  if (where.column.empty() && where.value.empty() &&
      construct_where(search, remaining, text, result)) {
    return true;
  }
  if (where.column.empty() &&
      search.kb.default_columns(search.trail, where.table, [&](std::string_view column) {
        Where with_default{where.table, std::string(column), where.value, where.alliance};
        return place_and_continue(search, with_default, remaining, text, result);
      })) {
    return true;
  }
  if (search.kb.check_column(search.trail, where.table, where.column, [&] {
        return place_and_continue(search, where, remaining, text, result);
      })) {
    return true;
  }
  report_unknown_column(search, where);
  return false;
}

std::string concat_wherestring(const ConditionText& conditions, const std::string& joins) {
  const std::string& text = conditions.text;
  if (joins.empty()) return text;
  if (text.empty()) return joins;
  std::string where;
  where.reserve(text.size() + joins.size() + 7);
  if (conditions.has_or) {
    // The condition text ends with a blank; the closing parenthesis takes its place.
    where += '(';
    where.append(text, 0, text.size() - 1);
    where += ") and ";
  } else {
    where += text;
    where += " and ";
  }
  where += joins;
  return where;
}

}  // namespace varnek
