/*
 * Tests the SQL stage for single questions: which phrases have a SELECT form, how table names are
 * gathered and listed, and whole statements that constructsql builds from subject and object
 * conditions. Most tests use a fixture holding a sample knowledge base and a search scope, make
 * condition records with its record helper, and compare the produced text exactly, blanks
 * included. Other tests check that names which are not plain are quoted, that tables which cannot
 * be joined fail without printing anything, and that an unset subject table raises a run error.
 */
#include "sql/construct_sql.h"

#include <gtest/gtest.h>

#include "console/run_error.h"
#include "support/describe.h"
#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

// The statement constructsql writes, built with lists of its own.
bool statement_of(const Search& search, std::string_view phrase, const WhereList& subject,
                  const WhereList& object, std::string& sql) {
  // A new SqlLists on each call uses the overload that takes the lists, so no case starts with
  // text left over from an earlier one.
  SqlLists lists;
  return constructsql(search, phrase, subject, object, lists, sql);
}

class ConstructSqlTest : public ::testing::Test {
 protected:
  Where record(const char* table, const char* column = "", const char* value = "",
               const char* alliance = "") {
    // The table is bound in the scope's trail so the search can read its name; column, value and
    // alliance are passed through as given.
    return Where{scope_.trail.new_set(table), kb_.word(column), value, alliance};
  }

  // kb_ must be declared before scope_, because scope_ is built from it and members are
  // initialised in declaration order.
  KnowledgeBase kb_ = support::sample_kb();
  support::SearchScope scope_{kb_};
};

TEST_F(ConstructSqlTest, SelectFormsFollowTheExactPhrase) {
  // Two subject records: the select names only the first one's table, goods, and never shops.
  WhereList subject = {record("goods"), record("shops")};
  const struct {
    const char* phrase;
    const char* select;  // nullptr: no SELECT form
  } cases[] = {{"In which", "SELECT DISTINCT goods.* "},
               {"Which", "SELECT DISTINCT goods.* "},
               {"How much", "SELECT count(goods.*) "},
               {"which", nullptr},
               {"how much", nullptr},
               {"in which", nullptr},
               {"", nullptr},
               {"What", nullptr}};
  // Only the exact capitalisations "In which", "Which" and "How much" give a select, so every
  // lower-case or other phrase must fail.
  for (const auto& c : cases) {
    std::string select;
    ASSERT_EQ(construct_select(scope_.search, c.phrase, subject, select), c.select != nullptr)
        << c.phrase;
    if (c.select) {
      EXPECT_EQ(select, c.select);
    }
  }
  std::string select;
  // An empty subject list fails even for a phrase that has a SELECT form.
  EXPECT_FALSE(construct_select(scope_.search, "Which", {}, select));
}

TEST_F(ConstructSqlTest, TableNamesAreGatheredOnceInReverseOrder) {
  // Trace: shops is added, giving [shops]; goods is put in front, giving [goods, shops]; the
  // second shops is already there and is skipped.
  WhereList records = {record("shops"), record("goods"), record("shops")};
  EXPECT_EQ(support::texts(construct_listtable(scope_.search, records, {})),
            (std::vector<std::string>{"goods", "shops"}));
}

TEST_F(ConstructSqlTest, FromTextSeparatesNamesAndEndsWithABlank) {
  std::string from;
  // The empty prefix makes the text just the names, each separated by ", ", with one trailing
  // blank.
  ASSERT_TRUE(construct_from({{"shops"}}, "", from));
  EXPECT_EQ(from, "shops ");
  ASSERT_TRUE(construct_from({{"shops"}, {"supplies"}, {"factorys"}}, "", from));
  EXPECT_EQ(from, "shops, supplies, factorys ");
  // An empty list fails; the test does not look at what from holds afterwards.
  EXPECT_FALSE(construct_from({}, "", from));
}

// The expected texts keep the exact spacing: each condition ends with a blank, so two blanks stand
// before the " and " of the join conditions. A statement without join conditions keeps its
// trailing blank, as in the zorka cases.
TEST_F(ConstructSqlTest, StatementsForWholeQuestions) {
  const struct {
    const char* phrase;
    WhereList subject;
    WhereList object;
    const char* sql;
  } cases[] = {
      // Nothing to filter on: no empty WHERE.
      {"Which", {record("shops")}, {record("shops")}, "SELECT DISTINCT shops.* FROM shops"},
      {"How much", {record("shops")}, {}, "SELECT count(shops.*) FROM shops"},
      // A count over a join counts each subject row once.
      {"How much",
       {record("shops")},
       {record("goods", "", "beer")},
       "SELECT count(DISTINCT shops.*) FROM shops, goods WHERE goods.name = 'beer'  and "
       "goods.shop_id = shops.id"},
      {"How much",
       {record("shops", "name", "zorka")},
       {},
       "SELECT count(shops.*) FROM shops WHERE shops.name = 'zorka' "},
      // "or" stays inside parentheses, so the join binds every branch.
      {"Which",
       {record("factorys")},
       {record("shops", "", "zorka"), record("shops", "", "MosMart", "or")},
       "SELECT DISTINCT factorys.* FROM shops, supplies, factorys WHERE (shops.name = 'zorka' "
       "or shops.name = 'MosMart') and factorys.id = supplies.factory_id and "
       "supplies.shop_id = shops.id"},
      {"Which",
       {record("shops", "", "zorka"), record("shops", "", "MosMart", "or")},
       {},
       "SELECT DISTINCT shops.* FROM shops WHERE shops.name = 'zorka' or shops.name = "
       "'MosMart' "},
      // A value that reads "or" is no conjunction.
      {"Which",
       {record("shops")},
       {record("goods", "", " or ")},
       "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = ' or '  and "
       "goods.shop_id = shops.id"},
  };
  for (const auto& c : cases) {
    std::string sql;
    // ASSERT stops at the first case that fails and reports its expected SQL.
    ASSERT_TRUE(statement_of(scope_.search, c.phrase, c.subject, c.object, sql)) << c.sql;
    EXPECT_EQ(sql, c.sql);
  }
}

// Table and column names here contain a blank, a double quote and "--". Each is written between
// double quotes with the inner quote doubled, in SELECT, FROM, WHERE and the join alike, while the
// plain column id stays bare.
TEST(ConstructSqlNamesTest, NamesThatAreNotPlainAreQuotedEverywhere) {
  KnowledgeBase kb = support::kb_from_facts(
      "table(\"a b\")\ntable(\"t\\\"x\")\ncolumn(\"a b\",\"c;--\")\n"
      "default_column(\"a b\",\"c;--\")\nbind(\"t\\\"x\",\"id = 1\",\"a b\",\"id\")\n");
  support::SearchScope scope(kb);
  std::string sql;
  // Both records have an empty Word for the column; the object's column in the output, c;--, comes
  // from the default_column fact.
  ASSERT_TRUE(statement_of(scope.search, "How much",
                           {Where{scope.trail.new_set("t\"x"), Word{}, "", ""}},
                           {Where{scope.trail.new_set("a b"), Word{}, "v", ""}}, sql));
  EXPECT_EQ(sql,
            "SELECT count(DISTINCT \"t\"\"x\".*) FROM \"a b\", \"t\"\"x\" WHERE \"a b\".\"c;--\" = "
            "'v'  and \"t\"\"x\".\"id = 1\" = \"a b\".id");
}

TEST_F(ConstructSqlTest, TablesThatCannotBeJoinedFailBeforeAnyConditionMessage) {
  std::string sql;
  // nowhere cannot be joined to shops, so the statement fails at the join step, before any
  // condition is placed.
  EXPECT_FALSE(statement_of(scope_.search, "Which", {record("shops")},
                            {record("nowhere", "color", "red")}, sql));
  // An empty console shows that no condition message was printed before the failure.
  EXPECT_EQ(scope_.console.output(), "");
}

TEST_F(ConstructSqlTest, AnUnsetSubjectTableIsARunTimeError) {
  std::string sql;
  // The subject's table variable is unbound; constructsql must throw RunError number 1040 instead
  // of returning false.
  WhereList subject = {Where{scope_.trail.new_unset(), Word{}, "", ""}};
  try {
    statement_of(scope_.search, "Which", subject, {record("goods")}, sql);
    // This line is reached only when no exception was thrown.
    FAIL() << "no error raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), 1040);
  }
}

}  // namespace
}  // namespace varnek
