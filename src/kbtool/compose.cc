#include "kbtool/compose.h"

#include "console/buffer_console.h"
#include "kb/term_writer.h"
#include "kbtool/fact_text.h"

namespace varnek {
namespace {

// A name in the fact file's string syntax, so that a warning shows any name
// on one line and exactly as the file spells it.
std::string quoted(const std::string& name) {
  static const TypeDesc string_type{TypeDesc::Kind::kString, {}};
  Value value;
  value.text = name;
  BufferConsole console;
  RNT_WriteTerm(console, string_type, value);
  return console.output();
}

// A fact line without its line feed, for a warning.
std::string shown(const Value& fact) {
  std::string line = fact_line(fact);
  line.pop_back();
  return line;
}

std::string needs_quotes(const Value& fact, const char* what) {
  return shown(fact) + ": the " + what +
         " name is not a plain lower-case SQL name; SQL printed for it needs the name in "
         "double quotes";
}

// The column compared when a question names a value but no column.
const SchemaColumn* default_column(const SchemaTable& table) {
  for (const SchemaColumn& column : table.columns) {
    if (column.name == "name") return &column;
  }
  for (const SchemaColumn& column : table.columns) {
    if (column.is_text) return &column;
  }
  return nullptr;
}

class Writer {
 public:
  void add(const Value& fact) { out_.text += fact_line(fact); }
  void warn(std::string sentence) { out_.warnings.push_back(std::move(sentence)); }
  ComposedFacts done() { return std::move(out_); }

 private:
  ComposedFacts out_;
};

void add_tables(Writer& out, const Schema& schema) {
  for (const SchemaTable& table : schema.tables) {
    Value fact = make_fact(FactKind::kTable, {table.name});
    out.add(fact);
    if (!is_plain_sql_name(table.name)) out.warn(needs_quotes(fact, "table"));
  }
  for (const SchemaTable& table : schema.tables) {
    for (const SchemaColumn& column : table.columns) {
      Value fact = make_fact(FactKind::kColumn, {table.name, column.name});
      out.add(fact);
      if (!is_plain_sql_name(column.name)) out.warn(needs_quotes(fact, "column"));
    }
  }
  for (const SchemaTable& table : schema.tables) {
    if (const SchemaColumn* column = default_column(table)) {
      out.add(make_fact(FactKind::kDefaultColumn, {table.name, column->name}));
    }
  }
}

void add_binds(Writer& out, const Schema& schema) {
  for (const ForeignKeyPair& pair : schema.foreign_keys) {
    Value fact = make_fact(
        FactKind::kBind, {pair.table, pair.column, pair.referenced_table, pair.referenced_column});
    if (pair.referenced_schema == schema.name) {
      out.add(fact);
    } else {
      out.warn(shown(fact) + " left out: the referenced table is in schema " +
               quoted(pair.referenced_schema));
    }
  }
}

}  // namespace

bool is_plain_sql_name(const std::string& name) {
  if (name.empty()) return false;
  char first = name[0];
  if (!((first >= 'a' && first <= 'z') || first == '_')) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) return false;
  }
  return true;
}

ComposedFacts compose_fact_file(const std::vector<Value>& vocabulary, const Schema& schema,
                                const std::vector<Value>& sample_schema) {
  Writer out;
  for (const Value& fact : vocabulary) out.add(fact);
  add_tables(out, schema);
  add_binds(out, schema);
  for (const Value& fact : sample_schema) out.add(fact);
  return out.done();
}

}  // namespace varnek
