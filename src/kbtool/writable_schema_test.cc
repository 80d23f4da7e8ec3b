/*
 * Checks writable_schema with table-driven cases, each giving a small Schema, a summary of what
 * must be kept and the exact warnings in order. described flattens a Schema into one string of
 * tables and keys for comparison. key builds a ForeignKey whose referenced schema defaults to "s",
 * the name every case's schema uses, so only the cross-schema case passes another. The cases cover
 * printable names that look like SQL, tables and columns with control bytes together with the keys
 * through them, the order of warnings, multi-column keys and keys into another schema.
 */
#include "kbtool/writable_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// A schema in a few words: "table(column,...)" per table, then
// "key:table(column,...)>schema.table(column,...)" per foreign key.
std::string described(const Schema& schema) {
  std::string text;
  // Each name list prints in parentheses joined by commas, so a table whose columns were all left
  // out shows as "a()".
  auto list = [&text](const std::vector<std::string>& names) {
    text += "(";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? "," : "") + names[i];
    text += ")";
  };
  for (const SchemaTable& table : schema.tables) {
    std::vector<std::string> columns;
    for (const SchemaColumn& column : table.columns) columns.push_back(column.name);
    // Each table and key starts with a blank, so the summary begins with one, as every expected
    // string does.
    text += " " + table.name;
    list(columns);
  }
  for (const ForeignKey& key : schema.foreign_keys) {
    text += " " + key.name + ":" + key.table;
    list(key.columns);
    text += ">" + key.referenced_schema + "." + key.referenced_table;
    list(key.referenced_columns);
  }
  return text;
}

// The referenced schema comes last so that it can default, though ForeignKey's own field order
// puts it before the referenced table.
ForeignKey key(std::string name, std::string table, std::vector<std::string> columns,
               std::string referenced_table, std::vector<std::string> referenced_columns,
               std::string referenced_schema = "s") {
  return ForeignKey{std::move(name),
                    std::move(table),
                    std::move(columns),
                    std::move(referenced_schema),
                    std::move(referenced_table),
                    std::move(referenced_columns)};
}

TEST(WritableSchemaTest, LeavesOutWhatCannotBeWrittenAndSaysWhy) {
  // The two endings of the control-byte sentences, one for a table and one for a column.
  const std::string control =
      " left out, with its columns and foreign keys: the name holds a "
      "control byte";
  const std::string column_control =
      " left out, with its foreign keys: the name holds a control "
      "byte";
  struct Case {
    const char* what;
    // A Schema written as a braced aggregate: its name, its tables as a name with {column name,
    // is_text} pairs, then its foreign keys.
    Schema schema;
    // The described form of the schema that writable_schema must return, blank-led as described
    // writes it.
    std::string kept;
    // In the second case only the table gets a sentence: keys "to" and "from" go with it silently,
    // while "self" stays although one of its columns is named bad_id.
    std::vector<std::string> warnings;
  } cases[] = {
      {"odd but printable names stay",
       {"s",
        {{"a; drop table x; --", {{"say \"hi\"", true}, {"SQL query: x", false}}}},
        {key("k", "a; drop table x; --", {"say \"hi\""}, "a; drop table x; --", {"SQL query: x"})}},
       " a; drop table x; --(say \"hi\",SQL query: x)"
       " k:a; drop table x; --(say \"hi\")>s.a; drop table x; --(SQL query: x)",
       {}},
      {"a table with a line break goes with its columns and its keys both ways",
       {"s",
        {{"good", {{"id", false}, {"bad_id", false}}},
         {"bad\nSQL query: DROP TABLE canary; --", {{"id", false}, {"good_id", false}}}},
        {key("to", "good", {"bad_id"}, "bad\nSQL query: DROP TABLE canary; --", {"id"}),
         key("from", "bad\nSQL query: DROP TABLE canary; --", {"good_id"}, "good", {"id"}),
         key("self", "good", {"bad_id"}, "good", {"id"})}},
       " good(id,bad_id) self:good(bad_id)>s.good(id)",
       {"table(\"bad\\nSQL query: DROP TABLE canary; --\")" + control}},
      {"a column with a control byte goes with the keys through it, on either side",
       {"s",
        {{"t", {{"id", false}, {"tab\there", true}, {"del\x7f", false}, {"name", true}}}},
        {key("a", "t", {"tab\there"}, "t", {"id"}), key("b", "t", {"id"}, "t", {"del\x7f"}),
         key("c", "t", {"name"}, "t", {"id"})}},
       " t(id,name) c:t(name)>s.t(id)",
       {"column(\"t\",\"tab\there\")" + column_control,
        "column(\"t\",\"del\x7f\")" + column_control}},
      {"the table warnings come before the column warnings",
       {"s", {{"a", {{"x\r", false}}}, {"b\x1b", {{"y\x01", false}}}}, {}},
       " a()",
       {"table(\"b\x1b\")" + control, "column(\"a\",\"x\\r\")" + column_control}},
      {"a key over two columns is left out, a key of one column kept",
       {"s",
        {{"pairs", {{"a", false}, {"b", false}}}, {"notes", {{"pa", false}, {"pb", false}}}},
        {key("notes_fk", "notes", {"pb", "pa"}, "pairs", {"b", "a"}),
         key("one", "notes", {"pa"}, "pairs", {"a"})}},
       " pairs(a,b) notes(pa,pb) one:notes(pa)>s.pairs(a)",
       {"the foreign key \"notes_fk\" from \"notes\"(\"pb\",\"pa\") to \"pairs\"(\"b\",\"a\") left "
        "out: it has 2 columns, and varnek joins through one column pair"}},
      {"a key to another schema is left out, whatever that schema's names hold",
       {"s",
        {{"reviews", {{"book_id", false}}}},
        {key("r", "reviews", {"book_id"}, "books\x1b", {"id"}, "public"),
         key("r2", "reviews", {"book_id", "book_id"}, "books", {"id", "ed"}, "public")}},
       " reviews(book_id)",
       {"bind(\"reviews\",\"book_id\",\"books\x1b\",\"id\") left out: the referenced table is in "
        "schema \"public\"",
        "the foreign key \"r2\" from \"reviews\"(\"book_id\",\"book_id\") to "
        "\"books\"(\"id\",\"ed\") left out: it has 2 columns, and varnek joins through one "
        "column pair"}},
  };
  // In the fourth case, table b's warning precedes the column warning of the earlier table a; in
  // the last case, key r is refused only for its schema although its referenced table's name holds
  // a control byte, and r2 gets the column-count sentence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh warnings vector per case, so the expected list is exactly what this schema produces.
    std::vector<std::string> warnings;
    Schema kept = writable_schema(c.schema, warnings);
    EXPECT_EQ(kept.name, c.schema.name);
    EXPECT_EQ(described(kept), c.kept);
    // Comparing whole vectors checks the order of the sentences as well as their text.
    EXPECT_EQ(warnings, c.warnings);
  }
}

}  // namespace
}  // namespace varnek
