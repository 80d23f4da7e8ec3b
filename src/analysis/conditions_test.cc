/*
 * These tests check how condition groups are read on the sample knowledge base. The `readings`
 * helper makes the continuation reject every reading, so `determine_wheres` offers all of them in
 * turn. It records each reading with the tokens left after it, then checks that the record list
 * was put back as it was. Further tests check that a reading accepted by the continuation stops
 * the search and keeps its records. They also check where `select_property` gets a column from.
 */
#include "analysis/conditions.h"

#include <gtest/gtest.h>

#include "support/describe.h"
#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

class ConditionsTest : public ::testing::Test {
 protected:
  // Every reading of a group that starts with an empty-named current table,
  // as "records | remaining tokens".
  std::vector<std::string> readings(const std::vector<std::string>& tokens) {
    std::vector<std::string> seen;
    TokenList words = support::words(kb_, tokens);
    // A sentinel record is placed ahead of the readings. This shows that readings are appended
    // after existing records and that undoing a reading leaves the sentinel alone.
    WhereList records = {Where{scope_.trail.new_set("before"), Word{}, "", ""}};
    // The continuation always answers false, so every form is tried and every reading is rolled
    // back before the next one is built.
    determine_wheres(scope_.search, words, scope_.trail.new_set(""), "", records, [&](Tokens rest) {
      // Only the records after the sentinel belong to the reading being described.
      seen.push_back(
          support::describe(scope_.trail, WhereList(records.begin() + 1, records.end())) + " | " +
          support::join(rest));
      return false;
    });
    // A reading given up is taken off the list; what it held before stays.
    EXPECT_EQ(support::describe(scope_.trail, records), "(before,,,)");
    return seen;
  }

  KnowledgeBase kb_ = support::sample_kb();
  support::SearchScope scope_{kb_};
};

TEST_F(ConditionsTest, ReadingsComeInTheirFixedOrder) {
  const struct {
    std::vector<std::string> tokens;
    std::vector<std::string> readings;
  } cases[] = {
      {{"shops", "with", "name", "zorka", "has", "good", "beer", "?"},
       {"(shops,name,zorka,) | has good beer ?", "(shops,,with,) | name zorka has good beer ?",
        "(shops,,,)(shops,name,zorka,with) | has good beer ?"}},
      {{"shops", "has", "good", "beer", "?"},
       {"(shops,,has,) | good beer ?", "(shops,,,) | has good beer ?"}},
      {{"goods", "beer", "and", "tuborg", "?"},
       {"(goods,,beer,)(goods,,tuborg,and) | ?", "(goods,,,) | beer and tuborg ?"}},
      {{"goods", "?"}, {"(goods,,?,) | ", "(goods,,,) | ?"}},
      {{"goods", "beer", "and"}, {"(goods,,beer,)(goods,,,and) | ", "(goods,,,) | beer and"}},
      {{"shops", "with"}, {"(shops,,with,) | ", "(shops,,,)(shops,,,with) | "}},
      {{"for", "shops", "with", "INN", "1234567890", "?"},
       {"(shops,INN,1234567890,) | ?", "(shops,,with,) | INN 1234567890 ?",
        "(shops,,,)(shops,INN,1234567890,with) | ?"}},
      {{"good", "tuborg", "with", "price", "300", "or", "baltica", "with", "price", "500", "?"},
       {"(goods,,tuborg,)(goods,price,300,with)(goods,,baltica,or)(goods,price,500,with) | ?",
        "(goods,,,) | tuborg with price 300 or baltica with price 500 ?"}},
      {{"price", "300"}, {}},
      {{}, {}},
  };
  // Each case lists its readings in the fixed order: full condition, value condition, table
  // mention. A form that cannot be read is skipped. For example, "shops has good beer ?" has no
  // full reading, because "has" is neither a preposition nor a column. After a table mention, a
  // leading alliance word such as "with" adds the conditions that follow it, reusing the first
  // table, as in "(shops,,,)(shops,name,zorka,with)". An empty group, or one with no table at its
  // front, has no readings.
  for (const auto& c : cases) {
    EXPECT_EQ(readings(c.tokens), c.readings) << support::join(support::words(kb_, c.tokens));
  }
  // The sample cases all pass through the same scope's console, and it must stay empty.
  EXPECT_EQ(scope_.console.output(), "") << "reading conditions writes nothing";
}

// The continuation accepts the first reading it is offered. Because `asked` stays at 1, no later
// reading was computed, and the committed records remain in the list.
TEST_F(ConditionsTest, ReadingsAreProducedOnlyOnRequest) {
  std::vector<std::string> tokens = {"shops", "has", "good", "beer", "?"};
  int asked = 0;
  WhereList records;
  EXPECT_TRUE(determine_wheres(scope_.search, support::words(kb_, tokens), scope_.trail.new_set(""),
                               "", records, [&](Tokens) { return ++asked == 1; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(support::describe(scope_.trail, records), "(shops,,has,)") << "the commit keeps it";
}

// A column comes either from the word after a leading preposition or from a first token that some
// column fact names. A lone preposition, a value word, or no tokens at all give no column.
TEST_F(ConditionsTest, ColumnsComeFromAPrepositionOrAnyTablesColumnFacts) {
  const struct {
    std::vector<std::string> tokens;
    const char* column;  // nullptr: none
  } cases[] = {{{"with", "colour", "red"}, "colour"},
               {{"vendor", "x"}, "vendor"},
               {{"INN"}, "INN"},
               {{"with"}, nullptr},
               {{"tuborg"}, nullptr},
               {{}, nullptr}};
  for (const auto& c : cases) {
    Word column;
    Tokens rest;
    TokenList words = support::words(kb_, c.tokens);
    bool found = select_property(scope_.search, words, column, rest);
    ASSERT_EQ(found, c.column != nullptr) << support::join(words);
    if (found) {
      // The comparison uses the knowledge base's `Word`, name number included, not just the text.
      EXPECT_EQ(column, kb_.word(c.column)) << "the column with its name number";
    }
  }
}

}  // namespace
}  // namespace varnek
