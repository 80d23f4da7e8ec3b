// The three `bind` lookups offer the facts of the tables they are given in file
// order; binds_between's first table may be unset, and is then bound to each
// fact's first table for its turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb/knowledge_base.h"

namespace varnek {
namespace {

class BindLookupTest : public ::testing::Test {
 protected:
  BindLookupTest() {
    kb_.append_bind("a", "x", "b", "y");
    kb_.append_bind("c", "x", "a", "y");
    kb_.append_bind("a", "z", "c", "w");
    kb_.append_bind("b", "q", "a", "r");
    kb_.append_bind("a", "x", "b", "y2");
  }

  // A reference holding `name`, or an unset one for "_".
  TableRef table(const std::string& name) {
    return name == "_" ? trail_.new_unset() : trail_.new_set(name);
  }

  std::string show(TableRef t) const {
    return trail_.is_set(t) ? std::string(trail_.name(t)) : "_";
  }

  KnowledgeBase kb_;
  Trail trail_;
};

TEST_F(BindLookupTest, EachLookupOffersItsFactsInFileOrder) {
  const struct {
    const char* lookup;
    const char* table1;
    const char* table2;
    std::vector<std::string> offered;  // "t1.c1=t2.c2" as seen by the continuation
  } kCases[] = {
      {"between", "a", "b", {"a.x=b.y", "a.x=b.y2"}},
      {"between", "_", "a", {"c.x=a.y", "b.q=a.r"}},
      {"between", "b", "c", {}},
      {"from", "a", "", {"a.x=b.y", "a.z=c.w", "a.x=b.y2"}},
      {"from", "zz", "", {}},
      {"to", "", "a", {"c.x=a.y", "b.q=a.r"}},
      {"to", "", "", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.lookup) + " " + c.table1 + " " + c.table2);
    TableRef t1 = table(c.table1);
    TableRef t2 = table(c.table2);
    std::vector<std::string> offered;
    std::string lookup = c.lookup;
    if (lookup == "between") {
      EXPECT_FALSE(kb_.binds_between(trail_, t1, t2, [&](std::string_view c1, std::string_view c2) {
        offered.push_back(show(t1) + "." + std::string(c1) + "=" + show(t2) + "." +
                          std::string(c2));
        return false;
      }));
    } else if (lookup == "from") {
      EXPECT_FALSE(
          kb_.binds_from(trail_, t1, [&](std::string_view c1, TableRef other, std::string_view c2) {
            offered.push_back(show(t1) + "." + std::string(c1) + "=" + show(other) + "." +
                              std::string(c2));
            return false;
          }));
    } else {
      EXPECT_FALSE(
          kb_.binds_to(trail_, t2, [&](TableRef other, std::string_view c1, std::string_view c2) {
            offered.push_back(show(other) + "." + std::string(c1) + "=" + show(t2) + "." +
                              std::string(c2));
            return false;
          }));
    }
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(show(t1), c.table1) << "every binding is undone";
    EXPECT_EQ(show(t2), c.table2);
  }
}

}  // namespace
}  // namespace varnek
