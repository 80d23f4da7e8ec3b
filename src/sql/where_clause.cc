#include "sql/where_clause.h"

#include "console/io.h"
#include "kb/term.h"
#include "kb/term_writer.h"
#include "sql/identifier.h"

namespace varnek {

// Writes a value between single quotes, doubling each quote inside it so that
// the statement stays well formed whatever the question held.
void append_quoted(std::string& text, std::string_view value) {
  text += '\'';
  // The value goes in runs, each up to and including a quote, which is then doubled.
  for (std::size_t quote; (quote = value.find('\'')) != std::string_view::npos;) {
    text.append(value.substr(0, quote + 1));
    text += '\'';
    value.remove_prefix(quote + 1);
  }
  text.append(value);
  text += '\'';
}

namespace {

bool place_records(const Search& search, std::span<const Where> records, ConditionText& text);

// Places `where` with the given column, then the records after it, all in
// `text`; shared by the default-column and the named-column ways. When that
// fails, `text` is cut back to what it was, so the next way starts from there.
bool place_and_continue(const Search& search, const Where& where, std::string_view column,
                        std::span<const Where> remaining, ConditionText& text) {
  const ConditionText::Mark mark = text.mark();
  if (construct_add_alliance(search, where.alliance, text)) {
    construct_one_where(search, where.table, column, where.value, text.text);
    if (place_records(search, remaining, text)) return true;
  }
  text.cut_to(mark);
  return false;
}

void report_unknown_column(const Search& search, const Where& where) {
  IO_WrStr(search.console, "Unknown table with column: ");
  RNT_WriteTerm(
      search.console, where_type(),
      where_value(search.trail, where.table, where.column.text, where.value, where.alliance));
  IO_Nl(search.console);
}

}  // namespace

bool construct_add_alliance(const Search& search, std::string_view alliance, ConditionText& text) {
  if (text.text.empty()) {
    text.has_or = false;
    return true;
  }
  if (alliance.empty() || alliance == "and" || alliance == "with") {
    text.text += "and ";
  } else if (alliance == "or") {
    text.text += "or ";
    text.has_or = true;
  } else {
    IO_WrStr(search.console, "Unknown alliance: ");
    IO_WrStr(search.console, alliance);
    IO_Nl(search.console);
    return false;
  }
  return true;
}

void construct_one_where(const Search& search, TableRef table, std::string_view column,
                         std::string_view value, std::string& text) {
  append_identifier(text, search.trail.name(table));
  text += '.';
  append_identifier(text, column);
  text += " = ";
  append_quoted(text, value);
  text += ' ';
}

namespace {

// The search of construct_where, growing one text: each record appends its
// condition and the text is cut back when a way is given up.
bool place_records(const Search& search, std::span<const Where> records, ConditionText& text) {
  if (records.empty()) return true;
  const Where& where = records.front();
  std::span<const Where> remaining = records.subspan(1);
  if (where.column.text.empty() && where.value.empty() && place_records(search, remaining, text)) {
    return true;
  }
  if (where.column.text.empty() &&
      search.kb.default_columns(search.trail, where.table, [&](std::string_view column) {
        return place_and_continue(search, where, column, remaining, text);
      })) {
    return true;
  }
  if (search.kb.check_column(search.trail, where.table, where.column, [&] {
        return place_and_continue(search, where, where.column.text, remaining, text);
      })) {
    return true;
  }
  report_unknown_column(search, where);
  return false;
}

}  // namespace

bool construct_where(const Search& search, std::span<const Where> records,
                     const ConditionText& text, ConditionText& result) {
  result = text;
  return place_records(search, records, result);
}

void append_wherestring(std::string& where, const ConditionText& conditions,
                        std::string_view joins) {
  const std::string& text = conditions.text;
  if (joins.empty() || text.empty()) {
    where += text;
    where += joins;
    return;
  }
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
}

}  // namespace varnek
