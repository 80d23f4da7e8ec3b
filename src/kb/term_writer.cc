/*
 * Prints Values in the fact-file syntax that RNT_ReadTerm reads, recursing through a TypeDesc's
 * alternatives. It also builds the where record printed for a condition. The whole text is built
 * in one string before a single IO_WrStr call.
 */
#include "kb/term_writer.h"

#include <cassert>
#include <string>

#include "console/io.h"

namespace varnek {
namespace {

// Escapes exactly the four bytes the reader unescapes. A backslash is always doubled, because the
// reader would otherwise read a stored backslash-n pair back as a line feed. Other bytes, tabs and
// control bytes included, go out raw.
void append_string(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      default:
        out.push_back(c);
    }
  }
  out.push_back('"');
}

void append_term(std::string& out, const TypeDesc& type, const Value& value) {
  switch (type.kind) {
    case TypeDesc::Kind::kString:
      append_string(out, value.text);
      return;
    case TypeDesc::Kind::kTable:
      if (value.set) {
        append_string(out, value.text);
      } else {
        out.push_back('_');
      }
      return;
    case TypeDesc::Kind::kRecord:
      break;
  }
  assert(value.functor >= 1 && static_cast<std::size_t>(value.functor) <= type.alternatives.size());
  const Functor& functor = type.alternatives[value.functor - 1];
  assert(value.args.size() == functor.args.size());
  out.append(functor.name);
  // An alternative without arguments is written as its name alone; the reader accepts that and
  // also empty parentheses.
  if (functor.args.empty()) return;
  out.push_back('(');
  for (std::size_t i = 0; i < functor.args.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_term(out, *functor.args[i], value.args[i]);
  }
  out.push_back(')');
}

Value string_value(std::string_view text) {
  Value value;
  value.text.assign(text);
  return value;
}

}  // namespace

void RNT_WriteTerm(Console& console, const TypeDesc& type, const Value& value) {
  // The term is built whole and written at once, so the console sees one text.
  std::string text;
  append_term(text, type, value);
  IO_WrStr(console, text);
}

Value where_value(const Trail& trail, TableRef table, std::string_view column,
                  std::string_view value, std::string_view alliance) {
  Value table_value;
  // is_set is asked first because name() raises error 1040 on an unset end; an unset table keeps
  // empty text, and the printer writes it as _.
  table_value.set = trail.is_set(table);
  if (table_value.set) table_value.text = trail.name(table);
  Value where;
  where.functor = 1;
  where.args = {std::move(table_value), string_value(column), string_value(value),
                string_value(alliance)};
  return where;
}

}  // namespace varnek
