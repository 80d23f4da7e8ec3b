/*
 * Checks how a word becomes a table against a small knowledge base built from fact text: tables()
 * by exact name or with one added "s", and select_table() by its ordered rules. Tests that need
 * other facts build their own knowledge base but reuse the fixture's trail and console, so the
 * names of returned table refs are read from that same trail.
 */
#include "analysis/table_resolution.h"

#include <gtest/gtest.h>

#include "support/describe.h"
#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

class TableResolutionTest : public ::testing::Test {
 protected:
  // Two tables and three prepositions; "shop" and "good" reach a table only through the added "s".
  KnowledgeBase kb_ = support::kb_from_facts(
      "table(\"shops\")\ntable(\"goods\")\n"
      "preposition(\"for\")\npreposition(\"in\")\npreposition(\"with\")\n");
  support::SearchScope scope_{kb_};
};

TEST_F(TableResolutionTest, WordsResolveByNameOrWithAnAddedS) {
  const struct {
    const char* word;
    const char* table;  // nullptr: no result
  } cases[] = {{"shops", "shops"}, {"shop", "shops"},   {"good", "goods"}, {"goods", "goods"},
               {"Shops", nullptr}, {"shopss", nullptr}, {"s", nullptr}};
  for (const auto& c : cases) {
    TableRef table;
    bool found = tables(scope_.search, c.word, table);
    EXPECT_EQ(found, c.table != nullptr) << c.word;
    if (found && c.table) {
      EXPECT_EQ(scope_.trail.name(table), c.table) << c.word;
    }
  }
}

TEST_F(TableResolutionTest, AnExactNameWinsOverThePlural) {
  KnowledgeBase kb = support::kb_from_facts("table(\"goods\")\ntable(\"good\")\n");
  Search search{kb, scope_.trail, scope_.console};
  TableRef table;
  // With both names present, "good" must stop at its own table rather than go on to "goods".
  ASSERT_TRUE(tables(search, "good", table));
  EXPECT_EQ(scope_.trail.name(table), "good");
}

TEST_F(TableResolutionTest, OnlyTableFactsMakeTables) {
  // "cars" stands as a table in a column fact and "goods" in a bind, but
  // neither has a table fact of its own.
  KnowledgeBase kb = support::kb_from_facts(
      "column(\"cars\",\"x\")\nbind(\"goods\",\"a\",\"shops\",\"b\")\ntable(\"shops\")\n");
  Search search{kb, scope_.trail, scope_.console};
  const struct {
    const char* word;
    bool found;
  } cases[] = {{"car", false}, {"cars", false}, {"good", false}, {"shop", true}};
  for (const auto& c : cases) {
    TableRef table;
    EXPECT_EQ(tables(search, c.word, table), c.found) << c.word;
  }
}

TEST_F(TableResolutionTest, SelectTableAppliesTheFirstRuleThatFits) {
  const struct {
    std::vector<std::string> tokens;
    const char* current;
    const char* table;  // nullptr: no result
    const char* rest;
  } cases[] = {
      {{"shops", "has", "good", "beer", "?"}, "", "shops", "has good beer ?"},
      {{"for", "shops", "MosMart", "?"}, "", "shops", "MosMart ?"},
      {{"in", "shop", "zorka", "?"}, "", "shops", "zorka ?"},
      {{"for", "in", "shop", "zorka"}, "", "shops", "zorka"},
      {{"price", "300", "or"}, "goods", "goods", "price 300 or"},
      {{"price", "300", "or"}, "", nullptr, ""},
      {{}, "goods", "goods", ""},
      {{}, "", nullptr, ""},
      // Prepositions not followed by a table word give no table, whatever the current one.
      {{"with", "price", "300"}, "goods", nullptr, ""},
      {{"with", "in"}, "goods", nullptr, ""},
  };
  // Each case gives the tokens, the current table's name, the expected table and the rest joined
  // by blanks; an empty current name makes the third rule fail.
  for (const auto& c : cases) {
    TableRef table;
    Tokens rest;
    TokenList tokens = support::words(kb_, c.tokens);
    // The current table is made from its name on the shared trail, so an empty name gives a ref
    // whose name is empty.
    bool found = select_table(scope_.search, tokens, scope_.trail.new_set(c.current), table, rest);
    std::string label = support::join(tokens) + " / current " + c.current;
    ASSERT_EQ(found, c.table != nullptr) << label;
    if (!found) continue;
    EXPECT_EQ(scope_.trail.name(table), c.table) << label;
    EXPECT_EQ(support::join(rest), c.rest) << label;
  }
}

// "in" is a table too, but the preposition rule is tried first, so "in" is skipped and "shops"
// becomes the table.
TEST_F(TableResolutionTest, AWordThatIsBothPrepositionAndTableIsAPreposition) {
  KnowledgeBase kb =
      support::kb_from_facts("table(\"in\")\ntable(\"shops\")\npreposition(\"in\")\n");
  Search search{kb, scope_.trail, scope_.console};
  std::vector<std::string> texts = {"in", "shops", "x"};
  TokenList tokens = support::words(kb, texts);
  TableRef table;
  Tokens rest;
  ASSERT_TRUE(select_table(search, tokens, scope_.trail.new_set(""), table, rest));
  EXPECT_EQ(scope_.trail.name(table), "shops");
  EXPECT_EQ(support::join(rest), "x");
}

}  // namespace
}  // namespace varnek
