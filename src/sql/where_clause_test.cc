#include "sql/where_clause.h"

#include <gtest/gtest.h>

#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

struct Record {
  const char* table;
  const char* column;
  const char* value;
  const char* alliance;
};

struct WhereCase {
  const char* facts;  // extra facts after the sample's
  std::vector<Record> records;
  bool placed;
  const char* text;    // the condition text when placed
  const char* output;  // the messages written
};

TEST(WhereClauseTest, RecordsBecomeConditionsOrMessagesFromTheBack) {
  const WhereCase cases[] = {
      {"", {{"shops", "", "", ""}, {"goods", "", "", "and"}}, true, "", ""},
      {"", {{"goods", "", "beer", ""}}, true, "goods.name = 'beer' ", ""},
      {"",
       {{"goods", "", "tuborg", ""},
        {"goods", "price", "300", "with"},
        {"goods", "", "baltica", "or"},
        {"goods", "price", "500", "with"}},
       true,
       "goods.name = 'tuborg' and goods.price = '300' or goods.name = 'baltica' and "
       "goods.price = '500' ",
       ""},
      // The first condition written takes no conjunction, whatever its word;
      // an "or" that is not written marks nothing.
      {"", {{"shops", "", "", ""}, {"goods", "", "beer", "but"}}, true, "goods.name = 'beer' ", ""},
      {"", {{"shops", "", "", ""}, {"goods", "", "beer", "or"}}, true, "goods.name = 'beer' ", ""},
      // Quotes inside a value are doubled.
      {"",
       {{"goods", "", "'", ""}, {"goods", "vendor", "o'neil", "and"}},
       true,
       "goods.name = '''' and goods.vendor = 'o''neil' ",
       ""},
      // A bare table before a failing record is tried again with its default column.
      {"",
       {{"shops", "", "", ""}, {"goods", "color", "red", ""}},
       false,
       "",
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"shops\",\"\",\"\",\"\")\n"},
      // A column of another table is no column of this one.
      {"",
       {{"shops", "vendor", "x", ""}},
       false,
       "",
       "Unknown table with column: where(\"shops\",\"vendor\",\"x\",\"\")\n"},
      // A value on a table without default column.
      {"",
       {{"peoples", "", "bob", ""}},
       false,
       "",
       "Unknown table with column: where(\"peoples\",\"\",\"bob\",\"\")\n"},
      // An unknown word after the first condition: once per way tried, then the record's line.
      {"",
       {{"goods", "", "beer", ""}, {"goods", "", "cat", "but"}},
       false,
       "",
       "Unknown alliance: but\n"
       "Unknown table with column: where(\"goods\",\"\",\"cat\",\"but\")\n"
       "Unknown table with column: where(\"goods\",\"\",\"beer\",\"\")\n"},
      // A second default column only makes a failing rest be tried once more.
      {"default_column(\"goods\",\"vendor\")\n",
       {{"goods", "", "beer", ""}},
       true,
       "goods.name = 'beer' ",
       ""},
      {"default_column(\"goods\",\"vendor\")\n",
       {{"goods", "", "beer", ""}, {"goods", "color", "red", ""}},
       false,
       "",
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"goods\",\"\",\"beer\",\"\")\n"},
  };
  std::ifstream in(support::sample_fact_file(), std::ios::binary);
  std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const WhereCase& c : cases) {
    KnowledgeBase kb = support::kb_from_facts(sample + c.facts);
    support::SearchScope scope(kb);
    WhereList records;
    for (const Record& r : c.records) {
      records.push_back(
          Where{scope.trail.new_set(r.table), kb.word(r.column), r.value, r.alliance});
    }
    ConditionText text;
    bool placed = construct_where(scope.search, records, {}, text);
    EXPECT_EQ(placed, c.placed) << c.output;
    if (placed) {
      // No value in these cases reads " or ": the text shows whether one was written.
      EXPECT_EQ(text.text, c.text);
      EXPECT_EQ(text.has_or, std::string_view(c.text).find(" or ") != std::string_view::npos)
          << c.text;
    }
    EXPECT_EQ(scope.console.output(), c.output);
  }
}

TEST(WhereClauseTest, ConditionsAndJoinsJoinWithAndOrsBracketedBeforeTheJoin) {
  const struct {
    ConditionText conditions;
    const char* joins;
    const char* where;
  } kCases[] = {
      {{"goods.name = 'beer' "},
       "goods.shop_id = shops.id",
       "goods.name = 'beer'  and goods.shop_id = shops.id"},
      {{}, "a.x = b.y", "a.x = b.y"},
      {{"a.x = 'y' "}, "", "a.x = 'y' "},
      {{}, "", ""},
      {{"a.x = 'y' or a.x = 'z' ", true},
       "a.id = b.a_id",
       "(a.x = 'y' or a.x = 'z') and a.id = b.a_id"},
      // Without a join nothing needs to bind to every branch.
      {{"a.x = 'y' or a.x = 'z' ", true}, "", "a.x = 'y' or a.x = 'z' "},
      // A value that reads " or " is no conjunction: the flag decides, not the text.
      {{"a.x = ' or ' "}, "a.id = b.a_id", "a.x = ' or '  and a.id = b.a_id"},
  };
  for (const auto& c : kCases) {
    std::string text = "WHERE ";
    append_wherestring(text, c.conditions, c.joins);
    EXPECT_EQ(text, std::string("WHERE ") + c.where) << c.conditions.text << "|" << c.joins;
  }
}

}  // namespace
}  // namespace varnek
