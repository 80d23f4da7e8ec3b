// A knowledge base of a hundred thousand facts of every kind. The search for a
// question goes as deep as the question has conditions, never as deep as the
// facts are many: each lookup walks its facts in a loop, so a question is
// answered on a small stack however large the fact file was.
#include <gtest/gtest.h>

#include <string>

#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "support/kb_fixture.h"
#include "support/numbered.h"
#include "support/small_stack.h"

namespace varnek {
namespace {

using support::numbered;

constexpr int kMany = 100000;

// The shipped facts, each kind preceded by many of its own that no question
// below uses.
KnowledgeBase large_kb() {
  KnowledgeBase shipped = support::sample_kb();
  KnowledgeBase kb;
  for (int kind = 1; kind <= 5; ++kind) {
    for (int i = 0; i < kMany; ++i) {
      kb.append_word(static_cast<FactKind>(kind), numbered("w", i));
    }
    for (const std::string& word : shipped.words(static_cast<FactKind>(kind))) {
      kb.append_word(static_cast<FactKind>(kind), word);
    }
  }
  for (int i = 0; i < kMany; ++i) {
    std::string table = numbered("x", i);
    kb.append_table(table);
    kb.append_column(table, "c");
    kb.append_default_column(table, "c");
    kb.append_bind(table, "c", numbered("x", i + 1), "c");
  }
  for (const std::string& table : shipped.tables()) kb.append_table(table);
  for (const ColumnFact& fact : shipped.column_facts()) kb.append_column(fact.table, fact.column);
  for (const ColumnFact& fact : shipped.default_column_facts())
    kb.append_default_column(fact.table, fact.column);
  for (const BindFact& fact : shipped.bind_facts())
    kb.append_bind(fact.table1, fact.column1, fact.table2, fact.column2);
  return kb;
}

TEST(LargeKnowledgeBaseTest, QuestionsAreAnsweredOnASmallStack) {
  const KnowledgeBase kb = large_kb();
  const struct {
    const char* question;
    const char* output_end;
  } kCases[] = {
      {"Which shops with name zorka has good tuborg with price 300 or baltica with price 500?",
       "\nSQL query: SELECT DISTINCT shops.* FROM shops, goods WHERE (shops.name = 'zorka' and "
       "goods.name = 'tuborg' and goods.price = '300' or goods.name = 'baltica' and goods.price = "
       "'500') and goods.shop_id = shops.id\n"},
      // Failing, the search goes back through every condition before.
      {"Which shops has good beer and goods with color red?",
       "Unknown table with column: where(\"shops\",\"\",\"\",\"\")\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.question);
    std::string output;
    ASSERT_TRUE(support::run_on_stack(support::kSmallStack, [&] {
      BufferConsole console;
      translate_and_print(kb, console, c.question);
      output = console.output();
    }));
    EXPECT_TRUE(output.ends_with(c.output_end)) << output.substr(output.size() - 300);
  }
}

}  // namespace
}  // namespace varnek
