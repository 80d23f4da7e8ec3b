#include "sql/joins.h"

#include <gtest/gtest.h>

#include "support/describe.h"
#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

struct JoinCase {
  const char* binds;                // bind facts, one per line
  std::vector<std::string> tables;  // the table-name list handed to the join step
  bool joined;
  std::vector<std::string> from;
  const char* join_text;
};

TEST(JoinsTest, WalksGiveTheFromListAndJoinText) {
  const JoinCase cases[] = {
      // A single table needs no join.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n", {"shops"}, true, {"shops"}, ""},
      // A direct fact, written in its own orientation whatever the table order.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n",
       {"goods", "shops"},
       true,
       {"shops", "goods"},
       "goods.shop_id = shops.id"},
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n",
       {"shops", "goods"},
       true,
       {"shops", "goods"},
       "goods.shop_id = shops.id"},
      {"bind(\"shops\",\"id\",\"goods\",\"shop_id\")\n",
       {"goods", "shops"},
       true,
       {"goods", "shops"},
       "shops.id = goods.shop_id"},
      // Through an intermediate table.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
       "bind(\"factorys\",\"id\",\"supplies\",\"factory_id\")\n"
       "bind(\"supplies\",\"shop_id\",\"shops\",\"id\")\n",
       {"shops", "factorys"},
       true,
       {"shops", "supplies", "factorys"},
       "factorys.id = supplies.factory_id and supplies.shop_id = shops.id"},
      // Two direct facts: the one with the target first wins over an earlier one.
      {"bind(\"shops\",\"id\",\"goods\",\"shop_id\")\n"
       "bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n",
       {"goods", "shops"},
       true,
       {"shops", "goods"},
       "goods.shop_id = shops.id"},
      // A duplicated fact is used once.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
       "bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n",
       {"goods", "shops"},
       true,
       {"shops", "goods"},
       "goods.shop_id = shops.id"},
      // Three tables: each neighbouring pair walks on its own; a shared record appears once.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
       "bind(\"peoples\",\"id\",\"goods\",\"seller_id\")\n",
       {"peoples", "shops", "goods"},
       true,
       {"peoples", "shops", "goods"},
       "goods.shop_id = shops.id and peoples.id = goods.seller_id"},
      // A table in no fact cannot be joined.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n", {"peoples", "shops"}, false, {}, ""},
      // From shops the walk goes to goods and from goods back to shops: it fails
      // instead of going round for ever.
      {"bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
       "bind(\"peoples\",\"id\",\"factorys\",\"id\")\n",
       {"peoples", "shops"},
       false,
       {},
       ""},
      {"bind(\"a\",\"x\",\"b\",\"x\")\nbind(\"b\",\"y\",\"c\",\"y\")\nbind(\"c\",\"z\",\"a\",\"z\")"
       "\n",
       {"d", "a"},
       false,
       {},
       ""},
  };
  for (const JoinCase& c : cases) {
    KnowledgeBase kb = support::kb_from_facts(c.binds);
    support::SearchScope scope(kb);
    JoinLists lists;
    std::string label = std::string(c.binds) + " tables " + std::to_string(c.tables.size());
    NameList tables = support::words(kb, c.tables);
    ASSERT_EQ(construct_parambind(scope.search, tables, lists), c.joined) << label;
    if (!c.joined) continue;
    EXPECT_EQ(support::texts(lists.from), c.from) << label;
    std::string join_text;
    append_bind(scope.search, lists.joins, join_text);
    EXPECT_EQ(join_text, c.join_text) << label;
  }
}

TEST(JoinsTest, TheWalkNeverBacktracksToAnotherFact) {
  // From c the first fact leads to d, a dead end; the fact towards a is never tried.
  KnowledgeBase kb = support::kb_from_facts(
      "bind(\"c\",\"x\",\"d\",\"x\")\nbind(\"c\",\"y\",\"b\",\"y\")\nbind(\"b\",\"z\",\"a\",\"z\")"
      "\n");
  support::SearchScope scope(kb);
  BinderList path;
  EXPECT_FALSE(construct_simple_bind(scope.search, scope.trail.new_set("a"),
                                     scope.trail.new_set("c"), path));
}

TEST(JoinsTest, LongWalksReachTheirTargetOrStopAtACycle) {
  // t0 -> t1 -> ... -> t39, then t39 back to t20: a walk from t0 towards t40
  // passes forty tables and comes round to one it has passed.
  std::string facts;
  for (int i = 0; i < 39; ++i) {
    facts +=
        "bind(\"t" + std::to_string(i) + "\",\"x\",\"t" + std::to_string(i + 1) + "\",\"y\")\n";
  }
  facts += "bind(\"t39\",\"x\",\"t20\",\"y\")\n";
  KnowledgeBase kb = support::kb_from_facts(facts);
  support::SearchScope scope(kb);
  BinderList path;
  // Towards t39 the walk stops at t20, which t39 links to directly.
  ASSERT_TRUE(construct_simple_bind(scope.search, scope.trail.new_set("t39"),
                                    scope.trail.new_set("t0"), path));
  EXPECT_EQ(path.size(), 21u);
  path.clear();
  ASSERT_TRUE(construct_simple_bind(scope.search, scope.trail.new_set("t38"),
                                    scope.trail.new_set("t0"), path));
  EXPECT_EQ(path.size(), 38u);
  path.clear();
  EXPECT_FALSE(construct_simple_bind(scope.search, scope.trail.new_set("t40"),
                                     scope.trail.new_set("t0"), path));
}

}  // namespace
}  // namespace varnek
