// Properties of the question pipeline over generated knowledge bases and
// questions (fixed seeds, so every run sees the same cases):
// - a question never changes the knowledge base;
// - a question gives the same output whatever questions came before it;
// - every SQL statement printed closes its quotes and balances its parentheses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "support/kb_fixture.h"
#include "support/program_output.h"
#include "support/sql_shape.h"

namespace varnek {
namespace {

using Words = std::vector<std::string>;

// Draws from fixed word pools: a generated knowledge base and the questions
// put to it share their vocabulary, so that many of the questions translate.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  KnowledgeBase knowledge_base() {
    KnowledgeBase kb;
    // The phrases the SELECT knows, in a random order, and one it does not.
    for (const std::string& phrase : some({"Which", "In which", "How much", "What"}, 1)) {
      kb.append_word(FactKind::kQuestion, phrase);
    }
    for (const std::string& word : some({"in", "for", "with", "of"}, 0)) {
      kb.append_word(FactKind::kPreposition, word);
    }
    for (const std::string& sign : some({"?", "!"}, 1)) kb.append_word(FactKind::kQsign, sign);
    for (const std::string& verb : some({"is", "are", "has", "sells"}, 1)) {
      kb.append_word(FactKind::kVerb, verb);
    }
    // "but" is a conjunction the analysis accepts and the WHERE text does not know.
    for (const std::string& word : some({"and", "or", "with", "but"}, 0)) {
      kb.append_word(FactKind::kAlliance, word);
    }
    tables_ = some({"shops", "goods", "peoples", "factorys", "supplies", "towns"}, 2);
    for (const std::string& table : tables_) {
      kb.append_table(table);
      // Now and then a table without columns or without a default column.
      Words& columns = columns_of_[table] = some(kColumns, pick(0, 5) == 0 ? 0 : 1);
      for (const std::string& column : columns) kb.append_column(table, column);
      // Sometimes two default columns: a failing rest of the question is tried twice.
      for (const std::string& column : some(kColumns, pick(0, 5) == 0 ? 0 : 1, 2)) {
        kb.append_default_column(table, column);
      }
    }
    // Mostly a chain through all tables in some order, then joins at random:
    // cycles, duplicates, a table joined with itself.
    Words chain = some(tables_, static_cast<int>(tables_.size()));
    for (std::size_t i = 0; i + 1 < chain.size() && pick(0, 9) > 0; ++i) {
      kb.append_bind(chain[i], one_of(kColumns), chain[i + 1], one_of(kColumns));
    }
    for (int n = pick(0, static_cast<int>(tables_.size())); n > 0; --n) {
      kb.append_bind(one_of(tables_), one_of(kColumns), one_of(tables_), one_of(kColumns));
    }
    kb_words_ = kb.words(FactKind::kQuestion);
    verbs_ = kb.words(FactKind::kVerb);
    qsigns_ = kb.words(FactKind::kQsign);
    prepositions_ = kb.words(FactKind::kPreposition);
    alliances_ = kb.words(FactKind::kAlliance);
    return kb;
  }

  // A question in the shape the analysis reads; one in three has a word
  // dropped, repeated or replaced by an odd one.
  std::string question() {
    Words words = {one_of(kb_words_)};
    group(words);
    words.push_back(one_of(verbs_));
    group(words);
    words.push_back(one_of(qsigns_));
    auto at = words.begin() + pick(0, static_cast<int>(words.size()) - 1);
    switch (pick(0, 5)) {
      case 0:
        words.erase(at);
        break;
      case 1:
        words.insert(at, *at);
        break;
      case 2:
        *at = one_of(kOddWords);
        break;
    }
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
  }

 private:
  inline static const Words kColumns = {"name", "price", "vendor", "id"};
  inline static const Words kValues = {"beer", "zorka", "1.5", "300", "0x1F", "'", "MosMart"};
  inline static const Words kOddWords = {
      "'", "''", "\\", "\"", std::string(1, '\0'), "\xff", "quit", "a'b", "(", "%", "_x"};

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  const std::string& one_of(const Words& words) {
    return words[static_cast<std::size_t>(pick(0, static_cast<int>(words.size()) - 1))];
  }

  // A random selection in random order, of at least `least` and at most `most` words.
  Words some(Words pool, int least, int most = 100) {
    std::shuffle(pool.begin(), pool.end(), random_);
    int size = pick(least, std::min(most, static_cast<int>(pool.size())));
    pool.resize(static_cast<std::size_t>(size));
    return pool;
  }

  // A table word, singular or plural, sometimes after a preposition; returns the table.
  const std::string& table_word(Words& words) {
    if (!prepositions_.empty() && pick(0, 3) == 0) words.push_back(one_of(prepositions_));
    const std::string& table = one_of(tables_);
    words.push_back(pick(0, 1) == 0 ? table : table.substr(0, table.size() - 1));
    return table;
  }

  // One condition group: a table word alone, or followed by conditions joined
  // by alliance words, mostly on columns the table has.
  void group(Words& words) {
    const std::string* table = &table_word(words);
    if (pick(0, 1) == 0) return;
    for (int n = pick(0, 3);; --n) {
      const Words& columns =
          columns_of_[*table].empty() || pick(0, 9) == 0 ? kColumns : columns_of_[*table];
      int form = pick(0, 2);
      if (form == 0 && !prepositions_.empty()) words.push_back(one_of(prepositions_));
      if (form <= 1) words.push_back(one_of(columns));
      words.push_back(one_of(kValues));
      if (n == 0 || alliances_.empty()) return;
      words.push_back(one_of(alliances_));
      if (pick(0, 2) == 0) table = &table_word(words);
    }
  }

  std::mt19937 random_;
  std::map<std::string, Words> columns_of_;
  Words tables_, kb_words_, verbs_, qsigns_, prepositions_, alliances_;
};

struct Answer {
  std::string output;
  bool translated = false;
  bool operator==(const Answer&) const = default;
};

Answer ask_alone(const KnowledgeBase& kb, const std::string& question) {
  BufferConsole console;
  Answer answer;
  answer.translated = translate_and_print(kb, console, question);
  answer.output = console.output();
  return answer;
}

constexpr unsigned kKnowledgeBases = 60;
constexpr int kQuestionsEach = 40;

// A generated knowledge base, its questions and what each gives when asked alone.
struct Case {
  KnowledgeBase kb;
  std::vector<std::string> questions;
  std::vector<Answer> alone;
};

Case generate_case(unsigned seed) {
  Generator generate(seed);
  Case c{generate.knowledge_base(), {}, {}};
  for (int i = 0; i < kQuestionsEach; ++i) {
    c.questions.push_back(generate.question());
    c.alone.push_back(ask_alone(c.kb, c.questions.back()));
  }
  return c;
}

// How many of the questions a test asked were translated and how many failed.
struct Tally {
  int translated = 0;
  int failed = 0;
  void add(const Answer& answer) { (answer.translated ? translated : failed)++; }
};

// Each test checks that its questions both translated and failed many times:
// otherwise its property would say little (a scanner that read a whole
// question as one token would fail them all, and every property would hold).
void expect_both_outcomes(const Tally& tally) {
  EXPECT_GT(tally.translated, kKnowledgeBases * kQuestionsEach / 5);
  EXPECT_GT(tally.failed, kKnowledgeBases * kQuestionsEach / 5);
}

TEST(QuestionPropertiesTest, GeneratedQuestionsBothTranslateAndFail) {
  Tally tally;
  for (unsigned seed = 1; seed <= kKnowledgeBases; ++seed) {
    for (const Answer& answer : generate_case(seed).alone) tally.add(answer);
  }
  expect_both_outcomes(tally);
}

TEST(QuestionPropertiesTest, AQuestionGivesTheSameOutputWhateverCameBeforeIt) {
  Tally tally;
  for (unsigned seed = 1; seed <= kKnowledgeBases; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Case c = generate_case(seed);
    // All of them in a row on one console, in two different orders.
    std::vector<std::size_t> order(c.questions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (unsigned round = 0; round < 2; ++round) {
      std::shuffle(order.begin(), order.end(), std::mt19937(seed * 7 + round));
      BufferConsole console;
      for (std::size_t i : order) {
        std::size_t start = console.output().size();
        bool ok = translate_and_print(c.kb, console, c.questions[i]);
        Answer in_row{console.output().substr(start), ok};
        ASSERT_EQ(in_row, c.alone[i]) << "question: " << c.questions[i];
        tally.add(in_row);
      }
    }
  }
  expect_both_outcomes(tally);
}

TEST(QuestionPropertiesTest, QuestionsLeaveTheKnowledgeBaseAsItWas) {
  Tally tally;
  for (unsigned seed = 1; seed <= kKnowledgeBases; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator generate(seed);
    const KnowledgeBase kb = generate.knowledge_base();
    const std::vector<std::string> facts = support::facts_of(kb);
    for (int i = 0; i < kQuestionsEach; ++i) {
      std::string question = generate.question();
      tally.add(ask_alone(kb, question));
      ASSERT_EQ(support::facts_of(kb), facts) << "question: " << question;
    }
  }
  expect_both_outcomes(tally);
}

TEST(QuestionPropertiesTest, EveryStatementHasBalancedQuotesAndParentheses) {
  Tally tally;
  for (unsigned seed = 1; seed <= kKnowledgeBases; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Case c = generate_case(seed);
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
      tally.add(c.alone[i]);
      for (const std::string& sql : support::sql_lines(c.alone[i].output)) {
        EXPECT_TRUE(support::sql_quotes_and_parentheses_balance(sql))
            << "question: " << c.questions[i] << "\nSQL: " << sql;
      }
    }
  }
  expect_both_outcomes(tally);
}

}  // namespace
}  // namespace varnek
