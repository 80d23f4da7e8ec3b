/*
 * Filters a Schema read from the catalogue down to what a fact file can hold, appending one
 * warning sentence for each thing left out. writable_tables drops tables and columns whose names
 * hold a control byte. writable_keys then drops the foreign keys that touch a dropped name, span
 * several columns, or point into another schema. Tables are filtered before keys, so table
 * warnings come first, then column warnings, then key warnings.
 */
#include "kbtool/writable_schema.h"

#include "kbtool/fact_text.h"
#include "kbtool/message_lines.h"

namespace varnek {
namespace {

constexpr const char* kControlByte = ": the name holds a control byte";

bool any_control_byte(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (has_control_byte(name)) return true;
  }
  return false;
}

// True iff `key` goes with a table or a column left out for its name.
bool refers_to_left_out(const ForeignKey& key, const std::string& schema_name) {
  // A key from a left-out table or column is dropped whatever schema it points to; the table or
  // column warning already covers it.
  if (has_control_byte(key.table) || any_control_byte(key.columns)) return true;
  // The referenced side is judged only within the schema that was read, since only its names were
  // filtered; a key into another schema is left to writable_keys, which warns about it as such.
  return key.referenced_schema == schema_name &&
         (has_control_byte(key.referenced_table) || any_control_byte(key.referenced_columns));
}

// "table"("a","b"), as a message shows a table and some of its columns.
std::string shown_columns(const std::string& table, const std::vector<std::string>& columns) {
  std::string text = shown_name(table) + "(";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += ",";
    text += shown_name(columns[i]);
  }
  return text + ")";
}

// The tables and columns to write; the warnings about tables come first, as
// the table facts come before the column facts.
std::vector<SchemaTable> writable_tables(const Schema& schema, std::vector<std::string>& warnings) {
  std::vector<SchemaTable> tables;
  std::vector<std::string> column_warnings;
  for (const SchemaTable& table : schema.tables) {
    // Skipping the table here also skips all its columns, so none of them gets a warning of its
    // own.
    if (has_control_byte(table.name)) {
      warnings.push_back(shown_fact(make_fact(FactKind::kTable, {table.name})) +
                         " left out, with its columns and foreign keys" + kControlByte);
      continue;
    }
    // emplace_back returns the new element, so the kept columns are added straight into it.
    SchemaTable& kept = tables.emplace_back(SchemaTable{table.name, {}});
    for (const SchemaColumn& column : table.columns) {
      if (!has_control_byte(column.name)) {
        kept.columns.push_back(column);
      } else {
        // Column warnings wait in their own list so that every table warning precedes them, even
        // the warning for a later table than this column's.
        column_warnings.push_back(
            shown_fact(make_fact(FactKind::kColumn, {table.name, column.name})) +
            " left out, with its foreign keys" + kControlByte);
      }
    }
  }
  warnings.insert(warnings.end(), column_warnings.begin(), column_warnings.end());
  return tables;
}

std::vector<ForeignKey> writable_keys(const Schema& schema, std::vector<std::string>& warnings) {
  std::vector<ForeignKey> keys;
  for (const ForeignKey& key : schema.foreign_keys) {
    // Dropped without a sentence: the table or column warning already accounts for this key.
    if (refers_to_left_out(key, schema.name)) continue;
    // The column count is tested before the schema, so a multi-column key into another schema gets
    // the column-count sentence, not the schema one.
    if (key.columns.size() != 1) {
      warnings.push_back("the foreign key " + shown_name(key.name) + " from " +
                         shown_columns(key.table, key.columns) + " to " +
                         shown_columns(key.referenced_table, key.referenced_columns) +
                         " left out: it has " + std::to_string(key.columns.size()) +
                         " columns, and varnek joins through one column pair");
    } else if (key.referenced_schema != schema.name) {
      // Only single-column keys reach this branch, so the first pair is the whole key, and the
      // sentence shows it as the bind fact it would have become.
      warnings.push_back(
          shown_fact(make_fact(FactKind::kBind, {key.table, key.columns[0], key.referenced_table,
                                                 key.referenced_columns[0]})) +
          " left out: the referenced table is in schema " + shown_name(key.referenced_schema));
    } else {
      keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace

Schema writable_schema(const Schema& schema, std::vector<std::string>& warnings) {
  Schema writable{schema.name, writable_tables(schema, warnings), {}};
  // writable_tables runs first, in the initializer, so its warnings are already in place when
  // writable_keys appends the key warnings.
  writable.foreign_keys = writable_keys(schema, warnings);
  return writable;
}

}  // namespace varnek
