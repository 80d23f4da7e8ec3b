/*
 * Tests the dialogue driver on a sample knowledge base. It covers the self-test and prompt loop
 * against a golden transcript, typed lines that end the dialogue, and an answerer that receives
 * only typed questions' statements. It also covers independent successive translations, quoting
 * and odd bytes in values, and the line limit in force at every read. Consoles fed with fixed
 * input lines, and doubles derived from them, record what the driver writes and how it reads.
 */
#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "support/kb_fixture.h"
#include "support/sample_answers.h"

namespace varnek {
namespace {

std::string golden_self_test() {
  // Read in binary mode so that line ends are compared byte for byte with the console's output.
  std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/self_test.txt",
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DialogueTest, SelfTestThenPromptMatchesTheGoldenTranscript) {
  KnowledgeBase kb = support::sample_kb();
  BufferConsole console;
  ASSERT_TRUE(run_self_test(kb, console));
  // The console is given no input lines, so the loop's first read fails and it returns false.
  EXPECT_FALSE(run_prompt_loop(kb, console));
  EXPECT_EQ(console.output(), golden_self_test());
}

struct TypedCase {
  const char* line;
  const char* after_echo;  // what follows "Question : " + line
};

TEST(DialogueTest, TypedQuestionsThatEndTheDialogue) {
  KnowledgeBase kb = support::sample_kb();
  const char* kFormat = "Format of question is not corect!.";
  // Only lower-case quit, spaces aside, ends without a message; other letter case or extra words
  // are reported as unknown, and a blank line as a bad format.
  const TypedCase cases[] = {
      {"quit", ""},
      {"  quit  ", ""},
      {"", kFormat},
      {"   ", kFormat},
      {"Quit", "Unknown question: \"Quit\".\nFormat of question is not corect!."},
      {"QUIT", "Unknown question: \"QUIT\".\nFormat of question is not corect!."},
      {"quit?", "Unknown question: \"quit\".\nFormat of question is not corect!."},
      {"quit now", "Unknown question: \"quit\".\nFormat of question is not corect!."},
      {"Which shops ?", "Wrong syntax of question. \nFormat of question is not corect!."},
      {"Which shops with",
       "Wrong syntax of question. \nWrong syntax of question. \nFormat of question is not "
       "corect!."},
      {"Which shops has good with color red?",
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"goods\",\"color\",\"red\",\"\")\n"
       "Unknown table with column: where(\"shops\",\"\",\"\",\"\")\n"},
      // The join walk from peoples comes back to goods: the question fails quietly.
      {"Which peoples has factorys?", ""},
  };
  for (const TypedCase& c : cases) {
    // The second line would be translated if read; the expected output stops after the first echo
    // and its text, so each case's line ends the dialogue before another prompt.
    BufferConsole console({c.line, "Which shops has good beer?"});
    EXPECT_FALSE(run_prompt_loop(kb, console)) << c.line;
    EXPECT_EQ(console.output(),
              std::string("\nWrite your query: \nQuestion : ") + c.line + c.after_echo)
        << c.line;
  }
}

// Notes each statement it is given, and what the console held then, and writes a
// line of its own.
class RecordingAnswerer : public Answerer {
 public:
  void answer(std::string_view sql, Console& console) override {
    statements.emplace_back(sql);
    // Ends its text with a line end, as Answerer asks of whatever it writes.
    console.write("(answered)\n");
  }
  std::vector<std::string> statements;
};

TEST(DialogueTest, AnAnswererGetsTheTypedQuestionsStatementsOnly) {
  KnowledgeBase kb = support::sample_kb();
  RecordingAnswerer answerer;
  BufferConsole console({"Which shops has good beer?", "How much shops has good beer?", "quit"});
  // The self-test takes no answerer: its statements are never run.
  ASSERT_TRUE(run_self_test(kb, console));
  EXPECT_FALSE(run_prompt_loop(kb, console, &answerer));
  // Two statements, not three: the final quit ends the loop and gives none.
  EXPECT_EQ(answerer.statements, (std::vector<std::string>{support::kBeerSql, support::kCountSql}));
  // The answer stands between the statement's line and the next prompt.
  EXPECT_TRUE(console.output().ends_with("SQL query: " + answerer.statements[1] +
                                         "\n(answered)\n\nWrite your query: \nQuestion : quit"))
      << console.output();
  EXPECT_TRUE(console.output().starts_with(golden_self_test()));
}

TEST(DialogueTest, EachQuestionStartsAfresh) {
  KnowledgeBase kb = support::sample_kb();
  BufferConsole alone;
  ASSERT_TRUE(translate_and_print(kb, alone, "Which factorys supply for shops MosMart?"));
  BufferConsole after_others;
  ASSERT_TRUE(translate_and_print(kb, after_others, "Which shops with name zorka has good beer?"));
  // Only the output is cleared: the second MosMart translation must match the one made alone,
  // showing that nothing of the earlier question carries over.
  after_others.clear();
  ASSERT_TRUE(translate_and_print(kb, after_others, "Which factorys supply for shops MosMart?"));
  EXPECT_EQ(after_others.output(), alone.output());
}

TEST(DialogueTest, AValueWithAQuoteStaysWellFormed) {
  KnowledgeBase kb = support::sample_kb();
  BufferConsole console;
  ASSERT_TRUE(translate_and_print(kb, console, "Which shops has good '?"));
  // The value ' is doubled inside its quotes, giving ''''.
  EXPECT_EQ(console.output(),
            "\nQuestion : Which shops has good '?\nSQL query: SELECT DISTINCT shops.* FROM "
            "shops, goods WHERE goods.name = ''''  and goods.shop_id = shops.id\n");
}

// NUL and 0xFF are bytes like any other: each is a one-byte token, which may be
// a value and then stands between the quotes as it is.
TEST(DialogueTest, NulAndHighBytesInAQuestion) {
  using namespace std::string_literals;
  KnowledgeBase kb = support::sample_kb();
  const std::string head = "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = '";
  const std::string tail = "'  and goods.shop_id = shops.id";
  // The s suffix keeps each NUL inside the std::string; a plain literal would end at its first
  // NUL.
  const struct {
    std::string question;
    std::string sql;  // "" when the question is not translated
  } kCases[] = {
      {"Which shops has good \0?"s, head + "\0"s + tail},
      {"Which shops has good \xff?", head + "\xff" + tail},
      {"Which shops has good \xff\0\xff?"s, ""},
      {"Which\0shops has good beer?"s, ""},
      {"\0\0\0"s, ""},
      {"\xff\xfe\xfd", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.question);
    BufferConsole console;
    // Three tokens where one value goes, a NUL between words, or bytes alone leave the question
    // untranslated; the echo still carries every byte as typed.
    EXPECT_EQ(translate_and_print(kb, console, c.question), !c.sql.empty());
    const std::string& out = console.output();
    ASSERT_TRUE(out.starts_with("\nQuestion : " + c.question));
    if (!c.sql.empty()) {
      // Compares everything from the statement's line on, so the echo before it may hold any byte.
      EXPECT_EQ(out.substr(out.find("\nSQL query: ")), "\nSQL query: " + c.sql + "\n");
    }
  }
}

// Notes the console's line limit at each read.
class LimitNotingConsole : public BufferConsole {
 public:
  using BufferConsole::BufferConsole;
  bool read_line(std::string& line) override {
    // Noted before the read, so the last entry is the limit in force at the read that fails.
    limits.push_back(line_limit());
    return BufferConsole::read_line(line);
  }
  std::vector<std::size_t> limits;
};

TEST(DialogueTest, EveryPromptTakesALineAsLongAsTheFactFilesLanguageAllows) {
  const struct {
    std::string facts;
    std::size_t limit;
  } kCases[] = {
      {support::sample_fact_text(), 79},
      {support::sample_fact_text() + "language(\"extended\")\n", 500},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.limit);
    KnowledgeBase kb = support::kb_from_facts(c.facts);
    LimitNotingConsole console({"Which shops has good beer?"});
    // A limit of 1 set beforehand must be replaced: the loop sets its own before the first read.
    console.set_line_limit(1);
    EXPECT_FALSE(run_prompt_loop(kb, console));
    // Two reads each, the question and then the read that finds no more input; the classic
    // language allows 79, the extended 500.
    EXPECT_EQ(console.limits, (std::vector<std::size_t>{c.limit, c.limit}));
  }
}

}  // namespace
}  // namespace varnek
