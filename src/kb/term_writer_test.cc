/*
 * Checks RNT_WriteTerm's output for where records built by where_value and for fact records:
 * quoting and escaping, the _ of an unset table, functor names found by number, and writing that
 * appends to what the console already holds.
 */
#include "kb/term_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/buffer_console.h"
#include "kb/knowledge_base.h"

namespace varnek {
namespace {

std::string written(const TypeDesc& type, const Value& value) {
  BufferConsole console;
  RNT_WriteTerm(console, type, value);
  return console.output();
}

TEST(TermWriterTest, WritesWhereRecordsWithSetAndUnsetTables) {
  Trail trail;
  TableRef unset = trail.new_unset();
  TableRef shops = trail.new_set("shops");
  TableRef linked = trail.new_unset();
  TableRef linked_end = trail.new_unset();
  ASSERT_TRUE(trail.match(linked, linked_end));
  // linked reaches shops through linked_end, so it reads "shops" from the end of a two-link chain.
  ASSERT_TRUE(trail.match(linked_end, shops));

  struct Case {
    TableRef table;
    const char* expected;
  } cases[] = {
      {unset, "where(_,\"name\",\"zorka\",\"and\")"},
      {shops, "where(\"shops\",\"name\",\"zorka\",\"and\")"},
      {linked, "where(\"shops\",\"name\",\"zorka\",\"and\")"},
      {trail.new_set(""), "where(\"\",\"name\",\"zorka\",\"and\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(written(where_type(), where_value(trail, c.table, "name", "zorka", "and")),
              c.expected);
  }
}

TEST(TermWriterTest, EscapesTheBytesTheReaderUnescapesAndNoOthers) {
  Trail trail;
  // Only the quote, line feed, carriage return and backslash are escaped; \x01 and \xff pass
  // through, and the backslash of \t is doubled so a reader keeps it.
  Value where = where_value(trail, trail.new_set("a\"b"), "", "line\nend\r", "\\t\x01\xff");
  EXPECT_EQ(written(where_type(), where),
            "where(\"a\\\"b\",\"\",\"line\\nend\\r\",\"\\\\t\x01\xff\")");
}

TEST(TermWriterTest, WritesEveryFactKindInFileSyntax) {
  auto string = [](const char* text) {
    Value value;
    value.text = text;
    return value;
  };
  Value fact;
  // Functor numbers are 1-based positions in fact_type(): 9 is bind, 8 default_column and 1
  // question, and the FactKind values give the same numbers.
  fact.functor = 9;
  fact.args = {string("goods"), string("shop_id"), string("shops"), string("id")};
  EXPECT_EQ(written(fact_type(), fact), "bind(\"goods\",\"shop_id\",\"shops\",\"id\")");
  fact.functor = 8;
  fact.args = {string("shops"), string("name")};
  EXPECT_EQ(written(fact_type(), fact), "default_column(\"shops\",\"name\")");
  fact.functor = 1;
  fact.args = {string("How much")};
  EXPECT_EQ(written(fact_type(), fact), "question(\"How much\")");
  fact.functor = static_cast<int>(FactKind::kLanguage);
  fact.args = {string("extended")};
  EXPECT_EQ(written(fact_type(), fact), "language(\"extended\")");
  fact.functor = static_cast<int>(FactKind::kAlias);
  fact.args = {string("songs"), string("track")};
  EXPECT_EQ(written(fact_type(), fact), "alias(\"songs\",\"track\")");
}

TEST(TermWriterTest, WritesNoLineBreakAndAppendsToTheConsole) {
  Trail trail;
  BufferConsole console;
  console.write("Unknown table with column: ");
  RNT_WriteTerm(console, where_type(), where_value(trail, trail.new_unset(), "c", "v", ""));
  // The earlier text stays in front and nothing follows the record, so the term continues the
  // caller's line.
  EXPECT_EQ(console.output(), "Unknown table with column: where(_,\"c\",\"v\",\"\")");
}

}  // namespace
}  // namespace varnek
