#include "driver/question_translation.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/vocabulary.h"
#include "bench/question_writer.h"
#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "driver/extended_translate.h"
#include "support/kb_fixture.h"
#include "support/sample_answers.h"

namespace varnek {
namespace {

std::string source_file(const std::string& path) {
  std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fact file at `path` in the source tree, in the extended language when
// `extended`: with language("extended") added at its end.
KnowledgeBase facts_in(const std::string& path, bool extended) {
  return support::kb_from_facts(source_file(path) + (extended ? "language(\"extended\")\n" : ""));
}

// Everything the prompt loop writes for the typed `lines`.
std::string prompted(const KnowledgeBase& kb, std::deque<std::string> lines) {
  BufferConsole console(std::move(lines));
  EXPECT_FALSE(run_prompt_loop(kb, console));
  return console.output();
}

const std::string kBeerQuestion = "Which shops has good beer?";
const std::string kBeerBlock = "\nWrite your query: \nQuestion : " + kBeerQuestion +
                               "\nSQL query: " + support::kBeerSql + "\n\nWrite your query: ";

TEST(QuestionTranslationTest, InTheExtendedLanguageOnlyQuitAndEmptyLinesEndTheDialogue) {
  const KnowledgeBase kb = facts_in("sample/varnek.dba", true);
  ASSERT_TRUE(kb.extended_language());
  const std::string kFormat = "Format of question is not corect!.";
  const struct {
    std::string line;
    std::string after_echo;  // what follows "Question : " + line
    bool goes_on;            // the next question is read
  } cases[] = {
      // As in classic: quit, or the same word in other letters after its messages.
      {"quit", "", false},
      {"  Quit ", "Unknown question: \"Quit\".\nFormat of question is not corect!.", false},
      {"QUIT", "Unknown question: \"QUIT\".\nFormat of question is not corect!.", false},
      {"", kFormat, false},
      {"   ", kFormat, false},
      {kBeerQuestion, std::string("\nSQL query: ") + support::kBeerSql + "\n", true},
      // What neither language reads: one line where the statement would be.
      {"xyzzy", "\nUnknown word \"xyzzy\".\n", true},
      {"xyzzy plugh?", "\nUnknown word \"xyzzy\".\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(prompted(kb, {c.line, kBeerQuestion}), "\nWrite your query: \nQuestion : " + c.line +
                                                         c.after_echo +
                                                         (c.goes_on ? kBeerBlock : ""));
  }
}

// Notes each statement it is given.
class RecordingAnswerer : public Answerer {
 public:
  void answer(std::string_view sql, Console&) override { statements.emplace_back(sql); }
  std::vector<std::string> statements;
};

TEST(QuestionTranslationTest, TheAnswererGetsTheStatementsOfBothLanguages) {
  const KnowledgeBase kb = facts_in("sample/varnek.dba", true);
  RecordingAnswerer answerer;
  BufferConsole console({"How many shops with name zorka?", "xyzzy", kBeerQuestion, "quit"});
  EXPECT_FALSE(run_prompt_loop(kb, console, &answerer));
  std::vector<std::string> printed;
  std::string_view rest = console.output();
  for (std::size_t at; (at = rest.find("\nSQL query: ")) != std::string_view::npos;) {
    rest.remove_prefix(at + 12);
    printed.emplace_back(rest.substr(0, rest.find('\n')));
  }
  ASSERT_EQ(printed.size(), 2u) << console.output();
  EXPECT_TRUE(printed[0].starts_with("SELECT count(DISTINCT shops.*) FROM shops WHERE "));
  EXPECT_EQ(printed[1], support::kBeerSql);
  EXPECT_EQ(answerer.statements, printed);
}

// One reading of the subject runs to the end of the question and says so
// before another reading translates it: the message is written, held back or
// not, and however short the hold.
TEST(QuestionTranslationTest, TheMessagesOfAClassicTranslationAreWrittenExactly) {
  const KnowledgeBase classic = facts_in("sample/varnek.dba", false);
  const KnowledgeBase extended = facts_in("sample/varnek.dba", true);
  const std::string question = "Which goods has with shops ?";
  BufferConsole expected;
  std::string sql;
  QuestionWork work;
  ASSERT_EQ(translate_question(classic, expected, work, question, sql),
            QuestionOutcome::kStatement);
  ASSERT_EQ(expected.output(), "Wrong syntax of question. \n");
  for (std::size_t limit : {std::size_t{64 * 1024}, std::size_t{4}}) {
    SCOPED_TRACE(limit);
    work.held = HeldConsole(limit);
    BufferConsole console;
    std::string again;
    EXPECT_EQ(translate_question(extended, console, work, question, again),
              QuestionOutcome::kStatement);
    EXPECT_EQ(console.output(), expected.output());
    EXPECT_EQ(again, sql);
  }
}

// The classic rules first: the self-test, and every question of the golden
// table that they translate, give the same transcript byte for byte in both
// languages. What they do not translate either ends the dialogue as in the
// classic language or gets one line.
TEST(QuestionTranslationTest, TheExtendedLanguageKeepsEveryClassicTranscript) {
  // The self-test passes on the sample and fails at once on the other file.
  for (const std::string path : {"sample/varnek.dba", "tests/golden/library.dba"}) {
    BufferConsole classic, extended;
    bool passed = run_self_test(facts_in(path, false), classic);
    EXPECT_EQ(passed, path.starts_with("sample"));
    EXPECT_EQ(run_self_test(facts_in(path, true), extended), passed);
    EXPECT_EQ(extended.output(), classic.output()) << path;
  }
  std::map<std::string, std::pair<KnowledgeBase, KnowledgeBase>> kbs;
  const std::pair<KnowledgeBase, KnowledgeBase>* both = nullptr;
  std::ifstream table(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/questions.txt");
  int same = 0, other = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.starts_with("facts ")) {
      std::string path = line.substr(6);
      both = &kbs.try_emplace(path, facts_in(path, false), facts_in(path, true)).first->second;
    }
    if (!line.starts_with("question ")) continue;
    ASSERT_NE(both, nullptr);
    std::string question = line.substr(9);
    SCOPED_TRACE(question);
    std::string classic = prompted(both->first, {question});
    std::string extended = prompted(both->second, {question});
    if (classic.ends_with("\nWrite your query: ")) {  // it translated: the loop went on
      ++same;
      EXPECT_EQ(extended, classic);
      continue;
    }
    std::string echo = "\nWrite your query: \nQuestion : " + question;
    if (extended == classic) continue;  // quit or an empty line
    ++other;
    ASSERT_TRUE(extended.starts_with(echo + "\n"));
    ASSERT_TRUE(extended.ends_with("\n\nWrite your query: "));
    std::string why = extended.substr(echo.size() + 1);
    why.resize(why.size() - std::string("\n\nWrite your query: ").size());
    if (!why.starts_with("SQL query: ")) {
      EXPECT_FALSE(why.empty());
      EXPECT_EQ(why.find('\n'), std::string::npos);
    }
  }
  EXPECT_GT(same, 150);
  EXPECT_GT(other, 200);
}

TEST(QuestionTranslationTest, GeneratedClassicQuestionsGiveTheSameTranscriptInBothLanguages) {
  std::deque<std::string> lines;
  bench::QuestionWriter writer(26);
  for (long n = 0; n < 4000; ++n) lines.push_back(writer.question(n));
  std::string classic = prompted(facts_in("sample/varnek.dba", false), lines);
  std::string extended = prompted(facts_in("sample/varnek.dba", true), lines);
  std::size_t statements = 0;
  for (std::size_t at = 0; (at = classic.find("\nSQL query: ", at)) != std::string::npos; ++at) {
    ++statements;
  }
  EXPECT_EQ(statements, lines.size()) << "every generated question translates";
  EXPECT_TRUE(extended == classic);  // not printed: megabytes
}

// The classic questions, sorted or counted per group, are refused by the
// classic rules and read by the extended ones: as the question's own rows in
// that order, or as its count per value of the subject's default column.
TEST(QuestionTranslationTest, ClassicQuestionsMayBeSortedOrCountedPerGroup) {
  const KnowledgeBase classic = facts_in("sample/varnek.dba", false);
  const KnowledgeBase extended = facts_in("sample/varnek.dba", true);
  const Vocabulary& vocabulary = Vocabulary::of(extended);
  bench::QuestionWriter writer(28);
  ExtendedLists lists;
  int sorted = 0, grouped = 0;
  for (long n = 0; n < 400; ++n) {
    std::string question = writer.question(n);
    std::string plain, why;
    if (!translate_extended(extended, lists, question, plain, why)) continue;
    const ExtendedReading& reading = lists.reading;
    const Word subject = vocabulary.table_name(reading.conditions.front().table);
    const std::string column(vocabulary.default_column(reading.conditions.front().table).text);
    if (column.empty()) continue;
    question.pop_back();  // its question sign
    std::string expected;
    if (reading.count) {
      question += " per " + column + "?";
      const std::string head = "SELECT count(DISTINCT " + std::string(subject.text) + ".*) FROM ";
      ASSERT_TRUE(plain.starts_with(head)) << plain;
      const std::string grouped_by = std::string(subject.text) + "." + column;
      expected = "SELECT " + grouped_by + ", count(DISTINCT " + std::string(subject.text) +
                 ".*) FROM " + plain.substr(head.size()) + " GROUP BY " + grouped_by +
                 " ORDER BY " + grouped_by;
      ++grouped;
    } else {
      question += " sorted by " + column + " descending?";
      expected = "SELECT x.* FROM (" + plain + ") AS x ORDER BY x." + column + " DESC";
      ++sorted;
    }
    SCOPED_TRACE(question);
    EXPECT_FALSE(prompted(classic, {question}).ends_with("\nWrite your query: "));
    EXPECT_TRUE(prompted(extended, {question})
                    .ends_with("\nSQL query: " + expected + "\n\nWrite your query: "));
  }
  EXPECT_GT(sorted, 50);
  EXPECT_GT(grouped, 50);
}

}  // namespace
}  // namespace varnek
