/*
 * Tests compose_fact_file and folds_to_lower_case by comparing the whole fact text and the whole
 * warning list. Some tests also read the text back into a knowledge base through the support
 * fixture, to show that names and the language flag survive. The shared vocabulary and sample
 * facts frame each schema as the first and last parts of the file.
 */
#include "kbtool/compose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kbtool/fact_text.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

// Written first in every file that uses them. The duplicate test appends a second copy of the verb
// fact.
const std::vector<Value> kVocabulary = {
    make_fact(FactKind::kQuestion, {"Which"}),
    make_fact(FactKind::kVerb, {"has"}),
};
// Holds a table, a column and a default_column fact for shops, so a schema with that same table
// and column repeats all three.
const std::vector<Value> kSample = {
    make_fact(FactKind::kTable, {"shops"}),
    make_fact(FactKind::kColumn, {"shops", "name"}),
    make_fact(FactKind::kDefaultColumn, {"shops", "name"}),
};

TEST(ComposeTest, WritesVocabularyThenTheLanguageThenTheSchemaKindByKindThenTheSample) {
  // Columns are given as name and is_text, with in_key third where it is set. Foreign keys are
  // given as name, table, columns, referenced schema, referenced table and referenced columns.
  Schema schema{"public",
                {
                    {"authors", {{"id", false}, {"country", true}, {"name", true}}},
                    {"books", {{"id", false}, {"title", true}, {"author_id", false}}},
                    {"loans", {{"book_id", false}, {"due", false}}},
                },
                {
                    {"books_author_id_fkey", "books", {"author_id"}, "public", "authors", {"id"}},
                    {"loans_book_id_fkey", "loans", {"book_id"}, "public", "books", {"id"}},
                }};
  ComposedFacts facts = compose_fact_file(kVocabulary, schema, kSample, true);
  // Defaults traced: authors has a column called name; books has no name but has title; loans has
  // only non-text columns outside keys, and none called name, so it gets no default_column line.
  EXPECT_EQ(facts.text,
            "question(\"Which\")\n"
            "verb(\"has\")\n"
            "language(\"extended\")\n"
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
  // The flag only adds the language fact. A knowledge base read back reports the extended language
  // with it and not without it.
  EXPECT_TRUE(support::kb_from_facts(facts.text).extended_language());
  EXPECT_FALSE(support::kb_from_facts(compose_fact_file(kVocabulary, schema, kSample, false).text)
                   .extended_language());
}

TEST(ComposeTest, TheDefaultColumnIsWrittenAfterTheColumnsWhenTheTableHasOne) {
  struct Case {
    std::vector<SchemaColumn> columns;
    const char* expected;  // the default_column line, "" for none
  } cases[] = {
      {{{"title", true}, {"name", true}}, "default_column(\"t\",\"name\")\n"},
      {{{"title", true}, {"name", false}}, "default_column(\"t\",\"name\")\n"},
      {{{"id", false}, {"code", true}, {"title", true}}, "default_column(\"t\",\"title\")\n"},
      {{{"id", false}, {"code", true, true}, {"note", true}}, "default_column(\"t\",\"note\")\n"},
      {{{"Name", true}, {"title", true}}, "default_column(\"t\",\"Name\")\n"},
      {{{"id", false}, {"due", false}}, ""},
      {{}, ""},
  };
  // In the cases, name beats title even when it is not text. A key column is skipped, so note wins
  // over code. Case is ignored, so "Name" beats title. With no text and no name column, no line is
  // written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Schema schema{"public", {{"t", c.columns}}, {}};
    std::string text = compose_fact_file({}, schema, {}, false).text;
    std::string columns;
    for (const SchemaColumn& column : c.columns) {
      columns += "column(\"t\",\"" + column.name + "\")\n";
    }
    // The expected text is rebuilt from each case's own columns, so a case only states its
    // default_column line.
    EXPECT_EQ(text, "table(\"t\")\n" + columns + c.expected);
  }
}

TEST(ComposeTest, NamesThatNeedQuotesAreWrittenAndReadBackUnchanged) {
  // The names here carry capitals, spaces, quotes, a semicolon with dashes, a backslash and a
  // colon. Each must come back byte for byte after writing and reading.
  Schema schema{"odd",
                {
                    {"Shelf", {{"Code", true}, {"the room", true}, {"note", true}}},
                    {"say \"hi\"; --", {{"back\\slash", true}, {"SQL query: x", false}}},
                },
                {
                    {"k", "say \"hi\"; --", {"SQL query: x"}, "odd", "Shelf", {"Code"}},
                }};
  ComposedFacts facts = compose_fact_file({}, schema, {}, false);
  const std::string tail =
      ": varnek prints this name without double quotes, so PostgreSQL reads it in lower case";
  // Only Shelf and Code warn. Every other name here is no plain identifier, so varnek quotes it
  // and PostgreSQL keeps its case.
  EXPECT_EQ(facts.warnings, (std::vector<std::string>{
                                "table(\"Shelf\")" + tail,
                                "column(\"Shelf\",\"Code\")" + tail,
                            }));

  KnowledgeBase kb = support::kb_from_facts(facts.text);
  EXPECT_EQ(kb.tables(), (std::vector<std::string>{"Shelf", "say \"hi\"; --"}));
  EXPECT_EQ(kb.column_facts(), (std::vector<ColumnFact>{{"Shelf", "Code"},
                                                        {"Shelf", "the room"},
                                                        {"Shelf", "note"},
                                                        {"say \"hi\"; --", "back\\slash"},
                                                        {"say \"hi\"; --", "SQL query: x"}}));
  // Shelf has no name, title or name-like column, so its first text column, Code, is chosen. For
  // the other table, the first text column is back\slash.
  EXPECT_EQ(kb.default_column_facts(),
            (std::vector<ColumnFact>{{"Shelf", "Code"}, {"say \"hi\"; --", "back\\slash"}}));
  EXPECT_EQ(kb.bind_facts(),
            (std::vector<BindFact>{{"say \"hi\"; --", "SQL query: x", "Shelf", "Code"}}));
}

TEST(ComposeTest, WhatIsLeftOutIsNeitherWrittenNorTheDefaultColumn) {
  Schema schema{"s",
                {
                    {"bad\nname", {{"name", true}}},
                    {"t", {{"name\x1b", true}, {"title", true}, {"bad_id", false}}},
                },
                {
                    {"k", "t", {"bad_id"}, "s", "bad\nname", {"name"}},
                    {"two", "t", {"title", "bad_id"}, "s", "t", {"title", "bad_id"}},
                }};
  ComposedFacts facts = compose_fact_file({}, schema, {}, false);
  // No bind fact appears. The test pins only the number of warnings, not their wording.
  EXPECT_EQ(facts.text,
            "table(\"t\")\n"
            "column(\"t\",\"title\")\n"
            "column(\"t\",\"bad_id\")\n"
            "default_column(\"t\",\"title\")\n");
  EXPECT_EQ(facts.warnings.size(), 3u);
}

TEST(ComposeTest, AFactTheTextHoldsIsWrittenOnceWithAWarning) {
  Schema schema{"public",
                {{"shops", {{"id", false}, {"name", true}}}, {"goods", {{"shop_id", false}}}},
                {
                    {"goods_shop_id_fkey", "goods", {"shop_id"}, "public", "shops", {"id"}},
                    {"goods_shop_id_fkey1", "goods", {"shop_id"}, "public", "shops", {"id"}},
                }};
  std::vector<Value> vocabulary = kVocabulary;
  // A second copy of verb("has"), so the Writer also meets a duplicate within the vocabulary
  // itself.
  vocabulary.push_back(make_fact(FactKind::kVerb, {"has"}));
  ComposedFacts facts = compose_fact_file(vocabulary, schema, kSample, false);
  EXPECT_EQ(facts.text,
            "question(\"Which\")\n"
            "verb(\"has\")\n"
            "table(\"shops\")\n"
            "table(\"goods\")\n"
            "column(\"shops\",\"id\")\n"
            "column(\"shops\",\"name\")\n"
            "column(\"goods\",\"shop_id\")\n"
            "default_column(\"shops\",\"name\")\n"
            "bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n");
  const std::string tail = " left out: the file already holds it";
  // The warnings follow the writing order: the repeated verb, the second key's identical bind,
  // then the three sample facts that repeat schema facts.
  EXPECT_EQ(facts.warnings, (std::vector<std::string>{
                                "verb(\"has\")" + tail,
                                "bind(\"goods\",\"shop_id\",\"shops\",\"id\")" + tail,
                                "table(\"shops\")" + tail,
                                "column(\"shops\",\"name\")" + tail,
                                "default_column(\"shops\",\"name\")" + tail,
                            }));
}

TEST(ComposeTest, NamesPostgreSqlReadsInLowerCase) {
  struct Case {
    const char* name;
    bool folds;
  } cases[] = {
      {"INN", true},      {"Shops", true}, {"_Tmp2", true},     {"shops", false},
      {"_tmp", false},    {"a$B", false},  {"2ND", false},      {"Two Words", false},
      {"Say\"Hi", false}, {"", false},     {"\xc4\xd6", false}, {"A\n", false},
  };
  // A leading digit, a space, a quote, a dollar sign, an empty name or a line feed each keep a
  // name from being a plain identifier, so it never folds, even with capitals.
  for (const Case& c : cases) {
    EXPECT_EQ(folds_to_lower_case(c.name), c.folds) << c.name;
  }
}

}  // namespace
}  // namespace varnek
