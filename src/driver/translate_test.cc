/*
 * Tests translate on the sample knowledge base in three ways: each question gives its statement or
 * none together with exactly the messages the stages wrote, the dialogue's printed SQL line
 * matches what translate returns for every self-test question, and threads sharing one const
 * knowledge base reproduce what one thread alone gets. The helper translate_alone makes a fresh
 * console and fresh lists for each call but reuses the trail it is given. Each comparison
 * therefore also checks that nothing from an earlier question on the same trail changes a result.
 */
#include "driver/translate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "driver/self_test.h"
#include "support/kb_fixture.h"
#include "support/sample_answers.h"

namespace varnek {
namespace {

// The optional is empty when translate returns false, since sql then holds nothing of use; the
// defaulted == compares statement and messages together.
struct Translation {
  std::optional<std::string> sql;
  std::string messages;
  bool operator==(const Translation&) const = default;
};

Translation translate_alone(const KnowledgeBase& kb, Trail& trail, std::string_view question) {
  BufferConsole messages;
  QuestionLists lists;
  std::string sql;
  if (!translate(kb, messages, trail, lists, question, sql))
    return {std::nullopt, messages.output()};
  return {std::move(sql), messages.output()};
}

TEST(TranslateTest, StatementOrNothingAndOnlyTheStagesMessages) {
  KnowledgeBase kb = support::sample_kb();
  const struct {
    const char* question;
    const char* sql;  // nullptr: does not translate
    const char* messages;
  } kCases[] = {
      {"Which shops has good beer?", support::kBeerSql, ""},
      {"How much shops has good beer?", support::kCountSql, ""},
      {"quit", nullptr, ""},
      {"Quit", nullptr, "Unknown question: \"Quit\".\nFormat of question is not corect!."},
      {"Which shops has good with color red?", nullptr,
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"shops\",\"\",\"\",\"\")\n"},
  };
  // One trail serves every case: translate empties it first, so each case's expectation holds
  // whatever case came before.
  Trail trail;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.question);
    Translation t = translate_alone(kb, trail, c.question);
    EXPECT_EQ(t.sql, c.sql ? std::optional<std::string>(c.sql) : std::nullopt);
    EXPECT_EQ(t.messages, c.messages);
  }
}

// What the dialogue prints after "SQL query: " is the statement translate returns.
TEST(TranslateTest, AgreesWithTheDialogueOnEverySampleQuestion) {
  KnowledgeBase kb = support::sample_kb();
  Trail trail;
  for (std::string_view question : kSelfTestQuestions) {
    BufferConsole dialogue;
    // Every self-test question must translate here, so the dialogue's transcript can be rebuilt as
    // echo line, SQL line and statement.
    ASSERT_TRUE(translate_and_print(kb, dialogue, question));
    Translation t = translate_alone(kb, trail, question);
    ASSERT_TRUE(t.sql.has_value()) << question;
    EXPECT_EQ(dialogue.output(),
              "\nQuestion : " + std::string(question) + "\nSQL query: " + *t.sql + "\n");
  }
}

// Threads translating at once on one knowledge base, each with its own trail and
// console, get exactly what one thread alone gets. Built with ThreadSanitizer
// (scripts/test.sh), this also shows that they share nothing they write.
TEST(TranslateTest, ConcurrentTranslationsEqualSingleThreadedOnes) {
  const KnowledgeBase kb = support::sample_kb();
  std::vector<std::string> questions(kSelfTestQuestions.begin(), kSelfTestQuestions.end());
  // Failing questions are added so that the threads compare message output too, not only
  // statements.
  for (const char* failing : {"Which shops has good with color red?", "Quit", "quit", "",
                              "Which shops with", "Which peoples has factorys?"}) {
    questions.push_back(failing);
  }
  std::vector<Translation> expected;
  Trail alone;
  for (const std::string& q : questions) expected.push_back(translate_alone(kb, alone, q));

  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  // Each counter is written only by its own thread and read after the joins, so the threads need
  // no locking.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Trail trail;
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
          // Each thread walks the questions from a different start.
          std::size_t k = (i + t * 3 + round) % questions.size();
          if (!(translate_alone(kb, trail, questions[k]) == expected[k])) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace varnek
