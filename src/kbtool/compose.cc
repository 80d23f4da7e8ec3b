/*
 * Turns a schema into fact-file text plus warnings. compose_fact_file first drops what
 * writable_schema() leaves out, then passes the vocabulary, schema and sample facts in a fixed
 * order through one Writer. The Writer keeps each distinct written line once and gathers warnings
 * in the order they arise. done() moves its result out, so it must be the last call.
 */
#include "kbtool/compose.h"

#include <unordered_set>

#include "kbtool/default_column.h"
#include "kbtool/fact_text.h"
#include "kbtool/writable_schema.h"
#include "sql/identifier.h"

namespace varnek {
namespace {

std::string read_in_lower_case(const Value& fact) {
  return shown_fact(fact) +
         ": varnek prints this name without double quotes, so PostgreSQL reads it in lower case";
}

// Writes each fact once: a second copy would only make varnek offer the same
// alternative again, and repeat a failing question's messages.
class Writer {
 public:
  void add(const Value& fact) {
    std::string line = fact_line(fact);
    // Duplicates are found by the written line, so the first copy stays and each later copy only
    // adds a warning.
    if (!written_.insert(line).second) {
      warn(shown_fact(fact) + " left out: the file already holds it");
      return;
    }
    out_.text += line;
  }
  void warn(std::string sentence) { out_.warnings.push_back(std::move(sentence)); }
  ComposedFacts done() { return std::move(out_); }

 private:
  ComposedFacts out_;
  std::unordered_set<std::string> written_;
};

void add_tables(Writer& out, const Schema& schema) {
  for (const SchemaTable& table : schema.tables) {
    Value fact = make_fact(FactKind::kTable, {table.name});
    out.add(fact);
    if (folds_to_lower_case(table.name)) out.warn(read_in_lower_case(fact));
  }
  // Separate passes over the tables put every table fact before every column fact, and all of
  // those before every default_column fact.
  for (const SchemaTable& table : schema.tables) {
    for (const SchemaColumn& column : table.columns) {
      Value fact = make_fact(FactKind::kColumn, {table.name, column.name});
      out.add(fact);
      if (folds_to_lower_case(column.name)) out.warn(read_in_lower_case(fact));
    }
  }
  for (const SchemaTable& table : schema.tables) {
    if (const SchemaColumn* column = default_column(table)) {
      out.add(make_fact(FactKind::kDefaultColumn, {table.name, column->name}));
    }
  }
}

void add_binds(Writer& out, const Schema& schema) {
  for (const ForeignKey& key : schema.foreign_keys) {
    // Each key gives one bind fact from its first column pair. Two keys over the same columns
    // write the same line, so the second one only warns.
    out.add(make_fact(FactKind::kBind, {key.table, key.columns[0], key.referenced_table,
                                        key.referenced_columns[0]}));
  }
}

}  // namespace

bool folds_to_lower_case(const std::string& name) {
  // A quoted name keeps its case, so only a plain identifier can fold. One ASCII capital is then
  // enough: "Shops" folds, "shops" does not.
  if (!is_plain_identifier(name)) return false;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

ComposedFacts compose_fact_file(const std::vector<Value>& vocabulary, const Schema& schema,
                                const std::vector<Value>& sample_schema, bool extended_language) {
  Writer out;
  std::vector<std::string> left_out;
  Schema writable = writable_schema(schema, left_out);
  for (std::string& warning : left_out) out.warn(std::move(warning));
  for (const Value& fact : vocabulary) out.add(fact);
  if (extended_language) out.add(make_fact(FactKind::kLanguage, {"extended"}));
  add_tables(out, writable);
  add_binds(out, writable);
  for (const Value& fact : sample_schema) out.add(fact);
  return out.done();
}

}  // namespace varnek
