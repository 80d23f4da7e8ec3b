// Join walks over knowledge bases with very many join facts: a chain of a
// hundred thousand tables and cycles. A walk is a loop, not a recursion, and
// every step looks only at the facts of the table it stands on, so a question
// gets its answer or its failure quickly and on a small stack.
#include <gtest/gtest.h>

#include <string>

#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "kb/knowledge_base.h"
#include "support/numbered.h"
#include "support/small_stack.h"

namespace varnek {
namespace {

std::string table(int i) { return support::numbered("t", i); }

// The words of the questions below, and `count` tables t0, t1, ...
KnowledgeBase kb_with_tables(int count) {
  KnowledgeBase kb;
  kb.append_word(FactKind::kQuestion, "Which");
  kb.append_word(FactKind::kVerb, "has");
  kb.append_word(FactKind::kQsign, "?");
  for (int i = 0; i < count; ++i) kb.append_table(table(i));
  kb.append_table("lone");
  return kb;
}

struct Answer {
  bool translated = false;
  std::string output;
};

Answer ask(const KnowledgeBase& kb, const std::string& question) {
  Answer answer;
  EXPECT_TRUE(support::run_on_stack(support::kSmallStack, [&] {
    BufferConsole console;
    answer.translated = translate_and_print(kb, console, question);
    answer.output = console.output();
  }));
  return answer;
}

constexpr int kChain = 100000;

TEST(LongJoinWalkTest, AChainOfAHundredThousandTablesIsWalkedToItsEnd) {
  KnowledgeBase kb = kb_with_tables(kChain + 1);
  for (int i = 0; i < kChain; ++i) kb.append_bind(table(i), "next", table(i + 1), "prev");

  Answer answer = ask(kb, "Which t0 has " + table(kChain) + " ?");
  ASSERT_TRUE(answer.translated);
  std::size_t from = answer.output.find(" FROM ");
  std::size_t where = answer.output.find(" WHERE ");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(where, std::string::npos);
  std::string from_list = answer.output.substr(from + 6, where - from - 6);
  EXPECT_TRUE(from_list.starts_with(table(kChain) + ", " + table(kChain - 1) + ", "));
  EXPECT_TRUE(from_list.ends_with(", t1, t0"));
  std::string joins = answer.output.substr(where + 7);
  EXPECT_TRUE(joins.starts_with("t0.next = t1.prev and t1.next = t2.prev and "));
  EXPECT_TRUE(joins.ends_with(" and t99999.next = t100000.prev\n"));
  std::size_t conditions = 0;
  for (std::size_t at = joins.find(" = "); at != std::string::npos;
       at = joins.find(" = ", at + 1)) {
    ++conditions;
  }
  EXPECT_EQ(conditions, static_cast<std::size_t>(kChain));
}

TEST(LongJoinWalkTest, AWalkThatComesBackToATableFails) {
  const struct {
    const char* name;
    int first_on_cycle;  // the walk from t0 enters the cycle here
  } kCases[] = {{"a cycle through the start", 0}, {"a cycle beyond the start", kChain / 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KnowledgeBase kb = kb_with_tables(kChain);
    for (int i = 0; i + 1 < kChain; ++i) kb.append_bind(table(i), "next", table(i + 1), "prev");
    kb.append_bind(table(kChain - 1), "next", table(c.first_on_cycle), "prev");

    Answer answer = ask(kb, "Which t0 has lone ?");
    EXPECT_FALSE(answer.translated);
    EXPECT_EQ(answer.output, "\nQuestion : Which t0 has lone ?") << "no message for a failed join";
  }
}

}  // namespace
}  // namespace varnek
