/*
 * Tests that the presence statement quotes each table as translated statements name it, and that
 * ask_database_outline reads the answers. A fake database answers the presence question with a
 * chosen string of letters and each sample with the table's name and a NULL number. It also
 * records every statement, so the tests can check which tables are missing, which are sampled and
 * how many statements were sent.
 */
#include "frontend_shared/database_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kb_fixture.h"

namespace varnek {
namespace {

TEST(DatabaseOutlineTest, AsksForEachTableAsStatementsNameIt) {
  // "book" needs no quotes, "Book Club" is double-quoted and "it's" gets its single quote doubled
  // inside the literal. The empty name stays '', which the CASE turns into '0'.
  EXPECT_EQ(presence_statement({"book", "Book Club", "it's", ""}),
            "SELECT current_database(), (SELECT string_agg(CASE WHEN n = '' THEN '0' "
            "WHEN to_regclass(n) IS NULL THEN '0' ELSE '1' END, '' ORDER BY i) "
            "FROM unnest(ARRAY['book', '\"Book Club\"', '\"it''s\"', '']::text[]) "
            "WITH ORDINALITY AS t(n, i))");
  EXPECT_EQ(presence_statement({}),
            "SELECT current_database(), (SELECT string_agg(CASE WHEN n = '' THEN '0' "
            "WHEN to_regclass(n) IS NULL THEN '0' ELSE '1' END, '' ORDER BY i) "
            "FROM unnest(ARRAY[]::text[]) WITH ORDINALITY AS t(n, i))");
}

// Answers the presence statement with `letters` and each sample with a row
// of the table's name and a number, recording the statements.
struct FakeDatabase {
  // Unset makes the presence statement fail, like a database that does not answer.
  std::optional<std::string> letters;
  std::vector<std::string> asked;

  StatementResult operator()(std::string_view sql) {
    asked.emplace_back(sql);
    StatementResult result;
    if (sql.starts_with("SELECT current_database()")) {
      if (!letters) {
        result.error = "the database could not be reached";
        return result;
      }
      result.columns = {{"current_database"}, {"string_agg"}};
      result.rows = {{"lib <&>", *letters}};
      return result;
    }
    result.columns = {{"name"}, {"price", true}};
    // "SELECT * FROM " is 14 bytes, so the name column holds the table exactly as the statement
    // wrote it. For Loan Day that is "\"Loan Day\"", quotes included, and the price column is
    // NULL.
    result.rows = {{std::string(sql.substr(14, sql.find(" LIMIT") - 14)), std::nullopt}};
    return result;
  }
};

TEST(DatabaseOutlineTest, KnowsTheMissingTablesAndSamplesTheOthers) {
  KnowledgeBase kb = support::kb_from_facts(
      "table(\"book\")\ntable(\"shops\")\ntable(\"Loan Day\")\ntable(\"goods\")\n");
  // Letters "1010" line up with book, shops, Loan Day and goods, so shops and goods are missing.
  FakeDatabase fake{"1010", {}};
  DatabaseOutline outline = ask_database_outline(kb, fake);
  EXPECT_EQ(outline.name, "lib <&>");
  EXPECT_EQ(outline.missing, (std::unordered_set<std::string>{"shops", "goods"}));
  EXPECT_TRUE(outline.has_table("book"));
  EXPECT_FALSE(outline.has_table("goods"));
  // Only the two present tables are sampled, in the fact file's order, after the one presence
  // statement.
  EXPECT_EQ(fake.asked,
            (std::vector<std::string>{presence_statement(kb.tables()), "SELECT * FROM book LIMIT 1",
                                      "SELECT * FROM \"Loan Day\" LIMIT 1"}));
  EXPECT_EQ(outline.value("Loan Day", "name"), "\"Loan Day\"");
  EXPECT_EQ(outline.value("Loan Day", "price"), std::nullopt);  // NULL
  EXPECT_EQ(outline.value("shops", "name"), std::nullopt);
  EXPECT_TRUE(outline.numeric("book", "price"));
  EXPECT_FALSE(outline.numeric("book", "name"));
  // goods was never sampled, so nothing is known of its columns and numeric is false.
  EXPECT_FALSE(outline.numeric("goods", "price"));
}

TEST(DatabaseOutlineTest, AnUnansweredOrOddPresenceLeavesEveryTableIn) {
  KnowledgeBase kb = support::kb_from_facts("table(\"book\")\ntable(\"shops\")\n");
  for (std::optional<std::string> letters :
       {std::optional<std::string>(), std::optional<std::string>("0")}) {
    FakeDatabase fake{letters, {}};
    DatabaseOutline outline = ask_database_outline(kb, fake);
    EXPECT_TRUE(outline.missing.empty());
    EXPECT_EQ(outline.name, "");
    // Nothing more is asked of a database that did not answer.
    EXPECT_EQ(fake.asked.size(), letters ? 3u : 1u);
  }
}

TEST(DatabaseOutlineTest, SamplesAtMostTheFirstTables) {
  std::string facts;
  for (std::size_t t = 0; t < kMaxSampledTables + 3; ++t) {
    facts += "table(\"t" + std::to_string(t) + "\")\n";
  }
  KnowledgeBase kb = support::kb_from_facts(facts);
  // All 11 tables are present, yet only the first 8 are sampled, so the last sample asked for is
  // t7.
  FakeDatabase fake{std::string(kMaxSampledTables + 3, '1'), {}};
  DatabaseOutline outline = ask_database_outline(kb, fake);
  EXPECT_EQ(outline.samples.size(), kMaxSampledTables);
  EXPECT_EQ(fake.asked.back(),
            "SELECT * FROM t" + std::to_string(kMaxSampledTables - 1) + " LIMIT 1");
}

}  // namespace
}  // namespace varnek
