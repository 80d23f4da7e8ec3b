#include "kbtool/compose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kbtool/fact_text.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

const std::vector<Value> kVocabulary = {
    make_fact(FactKind::kQuestion, {"Which"}),
    make_fact(FactKind::kVerb, {"has"}),
};
const std::vector<Value> kSample = {
    make_fact(FactKind::kTable, {"shops"}),
    make_fact(FactKind::kColumn, {"shops", "name"}),
    make_fact(FactKind::kDefaultColumn, {"shops", "name"}),
};

TEST(ComposeTest, WritesVocabularyThenTheSchemaKindByKindThenTheSample) {
  Schema schema{"public",
                {
                    {"authors", {{"id", false}, {"country", true}, {"name", true}}},
                    {"books", {{"id", false}, {"title", true}, {"author_id", false}}},
                    {"loans", {{"book_id", false}, {"due", false}}},
                },
                {
                    {"books", "author_id", "public", "authors", "id"},
                    {"loans", "book_id", "public", "books", "id"},
                }};
  ComposedFacts facts = compose_fact_file(kVocabulary, schema, kSample);
  EXPECT_EQ(facts.text,
            "question(\"Which\")\n"
            "verb(\"has\")\n"
            "table(\"authors\")\n"
            "table(\"books\")\n"
            "table(\"loans\")\n"
            "column(\"authors\",\"id\")\n"
            "column(\"authors\",\"country\")\n"
            "column(\"authors\",\"name\")\n"
            "column(\"books\",\"id\")\n"
            "column(\"books\",\"title\")\n"
            "column(\"books\",\"author_id\")\n"
            "column(\"loans\",\"book_id\")\n"
            "column(\"loans\",\"due\")\n"
            "default_column(\"authors\",\"name\")\n"
            "default_column(\"books\",\"title\")\n"
            "bind(\"books\",\"author_id\",\"authors\",\"id\")\n"
            "bind(\"loans\",\"book_id\",\"books\",\"id\")\n"
            "table(\"shops\")\n"
            "column(\"shops\",\"name\")\n"
            "default_column(\"shops\",\"name\")\n");
  EXPECT_TRUE(facts.warnings.empty());
}

TEST(ComposeTest, TheDefaultColumnIsNameElseTheFirstTextColumnElseNone) {
  struct Case {
    std::vector<SchemaColumn> columns;
    const char* expected;  // the default_column line, "" for none
  } cases[] = {
      {{{"title", true}, {"name", true}}, "default_column(\"t\",\"name\")\n"},
      {{{"title", true}, {"name", false}}, "default_column(\"t\",\"name\")\n"},
      {{{"id", false}, {"code", true}, {"title", true}}, "default_column(\"t\",\"code\")\n"},
      {{{"Name", true}, {"title", true}}, "default_column(\"t\",\"Name\")\n"},
      {{{"id", false}, {"due", false}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Schema schema{"public", {{"t", c.columns}}, {}};
    std::string text = compose_fact_file({}, schema, {}).text;
    std::string columns;
    for (const SchemaColumn& column : c.columns) {
      columns += "column(\"t\",\"" + column.name + "\")\n";
    }
    EXPECT_EQ(text, "table(\"t\")\n" + columns + c.expected);
  }
}

TEST(ComposeTest, OddNamesAreWrittenWithWarningsAndReadBackUnchanged) {
  Schema schema{"odd",
                {
                    {"Shelf", {{"Code", true}, {"the room", true}, {"note", true}}},
                    {"say \"hi\"", {{"back\\slash", true}, {"line\nfeed", false}}},
                },
                {
                    {"say \"hi\"", "line\nfeed", "odd", "Shelf", "Code"},
                }};
  ComposedFacts facts = compose_fact_file({}, schema, {});
  const std::string tail =
      " name is not a plain lower-case SQL name; SQL printed for it needs the name in double "
      "quotes";
  EXPECT_EQ(facts.warnings, (std::vector<std::string>{
                                "table(\"Shelf\"): the table" + tail,
                                "table(\"say \\\"hi\\\"\"): the table" + tail,
                                "column(\"Shelf\",\"Code\"): the column" + tail,
                                "column(\"Shelf\",\"the room\"): the column" + tail,
                                "column(\"say \\\"hi\\\"\",\"back\\\\slash\"): the column" + tail,
                                "column(\"say \\\"hi\\\"\",\"line\\nfeed\"): the column" + tail,
                            }));

  KnowledgeBase kb = support::kb_from_facts(facts.text);
  EXPECT_EQ(kb.tables(), (std::vector<std::string>{"Shelf", "say \"hi\""}));
  EXPECT_EQ(kb.column_facts(), (std::vector<ColumnFact>{{"Shelf", "Code"},
                                                        {"Shelf", "the room"},
                                                        {"Shelf", "note"},
                                                        {"say \"hi\"", "back\\slash"},
                                                        {"say \"hi\"", "line\nfeed"}}));
  EXPECT_EQ(kb.default_column_facts(),
            (std::vector<ColumnFact>{{"Shelf", "Code"}, {"say \"hi\"", "back\\slash"}}));
  EXPECT_EQ(kb.bind_facts(),
            (std::vector<BindFact>{{"say \"hi\"", "line\nfeed", "Shelf", "Code"}}));
}

TEST(ComposeTest, AForeignKeyToAnotherSchemaIsLeftOutWithAWarning) {
  Schema schema{"odd",
                {{"reviews", {{"book_id", false}}}, {"pairs", {{"a", false}, {"b", false}}}},
                {
                    {"reviews", "book_id", "public", "books", "id"},
                    {"reviews", "a", "odd", "pairs", "a"},
                    {"reviews", "b", "odd", "pairs", "b"},
                }};
  ComposedFacts facts = compose_fact_file({}, schema, {});
  EXPECT_EQ(facts.warnings,
            (std::vector<std::string>{"bind(\"reviews\",\"book_id\",\"books\",\"id\") left out: "
                                      "the referenced table is in schema \"public\""}));
  EXPECT_NE(facts.text.find("bind(\"reviews\",\"a\",\"pairs\",\"a\")\n"
                            "bind(\"reviews\",\"b\",\"pairs\",\"b\")\n"),
            std::string::npos);
  EXPECT_EQ(facts.text.find("\"books\""), std::string::npos);
}

TEST(ComposeTest, PlainSqlNames) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"shops", true}, {"_tmp", true},   {"shop_id2", true}, {"a$b", true},
      {"INN", false},  {"Shops", false}, {"2nd", false},     {"two words", false},
      {"a-b", false},  {"", false},      {"\xe4", false},    {"$a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_plain_sql_name(c.name), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace varnek
