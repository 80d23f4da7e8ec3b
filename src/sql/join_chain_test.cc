#include "sql/join_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "console/buffer_console.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

// The join text and FROM list that join_by_chains gives for `tables`, or the
// pair it could not join.
std::string joined(const KnowledgeBase& kb, std::initializer_list<std::string_view> tables) {
  const Vocabulary& vocabulary = Vocabulary::of(kb);
  Trail trail;
  BufferConsole console;
  Search search{kb, trail, console};
  NameList names;
  for (std::string_view table : tables) {
    names.push_back(vocabulary.table_name(vocabulary.table_index(kb.word(table))));
  }
  ChainLists lists;
  std::pair<Word, Word> unjoined;
  if (!join_by_chains(search, vocabulary, names, lists, unjoined)) {
    return "unjoined " + std::string(unjoined.first.text) + " " + std::string(unjoined.second.text);
  }
  std::string text;
  for (const Word& table : lists.join.from) text += std::string(table.text) + " ";
  text += "| ";
  append_bind(search, lists.join.joins, text);
  return text;
}

TEST(JoinChainTest, WalkFirstThenTheShortestChainEitherWay) {
  // From a the walk reaches b and then c. From g it goes to h, a dead end,
  // and fails; two chains of two facts lead from g to a, and the one whose
  // first fact from g comes first in the file (through y) wins, each fact
  // used against its direction where needed. z is bound only to itself.
  KnowledgeBase kb = support::kb_from_facts(R"(table("a")
table("b")
table("c")
table("g")
table("h")
table("x")
table("y")
table("z")
bind("b","a_id","a","id")
bind("c","b_id","b","id")
bind("g","h_id","h","id")
bind("y","g_id","g","id")
bind("x","g_id","g","id")
bind("x","a_id","a","id")
bind("y","a_id","a","id")
bind("z","z_id","z","id")
)");
  struct Case {
    std::initializer_list<std::string_view> tables;
    std::string_view result;
  } const cases[] = {
      {{"c", "a"}, "c a b | b.a_id = a.id and c.b_id = b.id"},
      {{"a", "g"}, "a g y | y.g_id = g.id and y.a_id = a.id"},
      {{"a", "z"}, "unjoined z a"},
      {{"a"}, "a | "},
  };
  for (const auto& c : cases) EXPECT_EQ(joined(kb, c.tables), c.result);
}

}  // namespace
}  // namespace varnek
