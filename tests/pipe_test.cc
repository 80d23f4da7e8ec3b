// The program run as a user runs it, with questions from a pipe or a file: the
// output is the console text, with each typed line echoed after the prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "support/run_binary.h"
#include "support/sample_answers.h"

namespace varnek {
namespace {

constexpr const char* kBeer = "Which shops has good beer?";
using support::kBeerSql;
using support::kCountSql;

// The text of one translated question after its echo.
std::string answer(const std::string& question, const std::string& sql) {
  // Each answer begins with a line break after the echoed line: answer("q", "s") is "\nQuestion :
  // q\nSQL query: s\n".
  return "\nQuestion : " + question + "\nSQL query: " + sql + "\n";
}

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own copy of the shipped fact file. golden_ is the whole transcript of the
    // self-test alone, the output of a run given no input.
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
    golden_ = support::read_file(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/self_test.txt");
  }

  support::TempDir dir_;
  std::string golden_;
};

TEST_F(PipeTest, SelfTestIsByteExactAndTheEndOfInputEndsQuietly) {
  support::RunResult result = support::run_varnek(dir_.path(), "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, golden_);
}

TEST_F(PipeTest, TypedQuestionsAreTranslatedUntilOneFails) {
  support::RunResult result =
      support::run_varnek(dir_.path(), "How much shops has good beer?\nquit\nWhich goods?\n");
  EXPECT_EQ(result.status, 0);
  // quit is echoed and then shown as a question with no line end after it; the dialogue stops
  // there, so "Which goods?" is never read.
  EXPECT_EQ(result.output, golden_ + "How much shops has good beer?\n" +
                               answer("How much shops has good beer?", kCountSql) +
                               "\nWrite your query: quit\n\nQuestion : quit");
}

// With language("extended") a question that neither language reads gets one
// line where its statement would be, and the next question is read; quit and
// an empty line still end the dialogue, as do other questions in classic.
TEST_F(PipeTest, InTheExtendedLanguageTheDialogueGoesOnAfterAQuestionNotRead) {
  const std::string typed = "xyzzy\nWhich shops has good beer?\n";
  const std::string transcript = golden_ + "xyzzy\n\nQuestion : xyzzy\nUnknown word \"xyzzy\".\n" +
                                 "\nWrite your query: " + kBeer + "\n" + answer(kBeer, kBeerSql) +
                                 "\nWrite your query: ";
  // Appending the language fact to the copied file switches this test's runs to the extended
  // language.
  std::ofstream(dir_.path() / "varnek.dba", std::ios::app) << "language(\"extended\")\n";
  // In the third case the dialogue ends at the empty line: the output stops after the format
  // message, and the question typed after it is never echoed.
  const struct {
    std::string input;
    std::string output;
  } kCases[] = {
      {typed, transcript},
      {typed + "quit\n" + kBeer, transcript + "quit\n\nQuestion : quit"},
      {typed + "\n" + kBeer, transcript + "\n\nQuestion : Format of question is not corect!."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    support::RunResult result = support::run_varnek(dir_.path(), c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, c.output);
  }
}

TEST_F(PipeTest, LineFeedCarriageReturnAndBothEndLinesAlike) {
  // Every case gives this same transcript, so CR LF counts as one line end, not as two with an
  // empty line between them.
  const std::string expected = golden_ + kBeer + "\n" + answer(kBeer, kBeerSql) +
                               "\nWrite your query: How much shops has good beer?\n" +
                               answer("How much shops has good beer?", kCountSql) +
                               "\nWrite your query: ";
  const struct {
    const char* name;
    const char* input;
  } kCases[] = {
      {"LF", "Which shops has good beer?\nHow much shops has good beer?\n"},
      {"CR LF", "Which shops has good beer?\r\nHow much shops has good beer?\r\n"},
      {"CR", "Which shops has good beer?\rHow much shops has good beer?\r"},
      {"mixed", "Which shops has good beer?\r\nHow much shops has good beer?\n"},
  };
  for (const auto& c : kCases) {
    support::RunResult result = support::run_varnek(dir_.path(), c.input);
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.output, expected) << c.name;
  }
}

TEST_F(PipeTest, LastLineWithoutLineEndIsTranslated) {
  support::RunResult result = support::run_varnek(dir_.path(), kBeer);
  EXPECT_EQ(result.status, 0);
  // The echo adds no line end where the input had none, so the answer follows the question
  // directly.
  EXPECT_EQ(result.output, golden_ + kBeer + answer(kBeer, kBeerSql) + "\nWrite your query: ");
}

TEST_F(PipeTest, EditingKeysInTheInput) {
  // The first 79 bytes of the long question in the last case; the rest, from "e 500?", is dropped.
  const std::string cut = std::string(
      "Which shops with name zorka has good tuborg with price 300 or baltica with pric");
  // Escape at the start of a line ends the dialogue, and escape inside a line ends it after
  // echoing what came before. Tab, 0x01 and 0x07 are neither kept nor echoed. Each backspace
  // echoes \b, a blank and \b to erase on screen. Ctrl+z ends a line without echoing a line end.
  // 0x7F is kept and echoed.
  const struct {
    const char* name;
    std::string input;
    std::string after_self_test;
  } kCases[] = {
      {"escape ends the dialogue", std::string(kBeer) + "\n\x1bHow much\n",
       std::string(kBeer) + "\n" + answer(kBeer, kBeerSql) + "\nWrite your query: "},
      {"escape inside a line", "Which shops\x1b has good beer?\n", "Which shops"},
      {"control bytes ignored", "Which shops has\t good\x01 beer?\x07\n",
       std::string(kBeer) + "\n" + answer(kBeer, kBeerSql) + "\nWrite your query: "},
      {"backspace erases", "Which shops has good beeer\b\b\ber?\n",
       "Which shops has good beeer\b \b\b \b\b \ber?\n" + answer(kBeer, kBeerSql) +
           "\nWrite your query: "},
      {"ctrl+z ends a line silently", std::string(kBeer) + "\x1aquit\n",
       std::string(kBeer) + answer(kBeer, kBeerSql) +
           "\nWrite your query: quit\n\nQuestion : quit"},
      {"0x7F is an ordinary byte", "quit\x7f\n",
       "quit\x7f\n\nQuestion : quit\x7f"
       "Unknown question: \"quit\".\nFormat of question is not corect!."},
      {"a line is cut to 79 bytes",
       "Which shops with name zorka has good tuborg with price 300 or baltica with price 500?\n",
       cut + "\n\nQuestion : " + cut + "Format of question is not corect!."},
  };
  for (const auto& c : kCases) {
    support::RunResult result = support::run_varnek(dir_.path(), c.input);
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.output, golden_ + c.after_self_test) << c.name;
  }
}

// With language("extended") a typed line holds up to 500 bytes, by the same
// editing rules; a longer one is cut there. (A classic line is cut at 79 above.)
TEST_F(PipeTest, InTheExtendedLanguageALineHoldsUpTo500Bytes) {
  // The library fact file replaces the shipped copy for this test.
  std::filesystem::copy_file(support::library_fact_file(), dir_.path() / "varnek.dba",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string question = support::kLongLibraryQuestion;
  const std::string sql = support::kLongLibrarySql;
  const std::string sorted =
      "What are the titles of books by author Tolstoy sorted by publication year descending?";
  const std::string sorted_sql =
      "SELECT x.title FROM (SELECT DISTINCT book.* FROM author, book WHERE author.name = "
      "'Tolstoy'  and book.author_id = author.author_id) AS x ORDER BY x.publication_year DESC";
  const std::string title(600, 'v');
  // The 23-byte prefix "Which books with title " plus 477 'v' bytes fills the 500, so the value in
  // cut_sql is 477 'v' bytes and the question mark is lost.
  const std::string cut = ("Which books with title " + title).substr(0, 500);
  const std::string cut_sql =
      "SELECT DISTINCT book.* FROM book WHERE book.title = '" + title.substr(0, 477) + "'";
  const std::string prompt = "\nWrite your query: ";
  // The 85- and 92-byte questions both pass the classic 79-byte cut. The backspace case erases the
  // last three of 81 bytes, turning yaer into year, and gives the same statement as the 92-byte
  // question.
  const struct {
    const char* name;
    std::string input;
    std::string after_self_test;
  } kCases[] = {
      {"an 85-byte question", sorted + "\n", sorted + "\n" + answer(sorted, sorted_sql) + prompt},
      {"a 92-byte question", question + "\n", question + "\n" + answer(question, sql) + prompt},
      {"backspace beyond 79 bytes",
       "Which books with title containing Peace and price at most 10 and publication yaer\b\b\bear "
       "over 1900?\n",
       "Which books with title containing Peace and price at most 10 and publication yaer"
       "\b \b\b \b\b \bear over 1900?\n" +
           answer(question, sql) + prompt},
      {"a 624-byte line is cut to 500", "Which books with title " + title + "?\n",
       cut + "\n" + answer(cut, cut_sql) + prompt},
  };
  for (const auto& c : kCases) {
    support::RunResult result = support::run_varnek(dir_.path(), c.input);
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.output, golden_ + c.after_self_test) << c.name;
  }
}

TEST_F(PipeTest, AHundredThousandQuestionsAreAllTranslated) {
  auto start = std::chrono::steady_clock::now();
  // The shell pipes 100000 copies of the question into the program named by $VARNEK and writes its
  // output to a file.
  support::RunResult result = support::run_shell(
      dir_.path(), "yes 'Which shops has good beer?' | head -n 100000 | \"$VARNEK\" > out.txt");
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  std::string output = support::read_file(dir_.path() / "out.txt");
  std::size_t answers = 0;
  // Searching again from at + 1 moves past each match, so each answer is counted once.
  for (std::size_t at = output.find("\nSQL query: "); at != std::string::npos;
       at = output.find("\nSQL query: ", at + 1)) {
    ++answers;
  }
  // Thirteen self-test answers plus one for each piped line.
  EXPECT_EQ(answers, 13u + 100000u);
  // The output ends with the last answer and a prompt for a line that never comes.
  EXPECT_TRUE(output.ends_with(answer(kBeer, kBeerSql) + "\nWrite your query: "));
  EXPECT_LT(seconds, 120.0);
}

TEST_F(PipeTest, ClosedOutputPipeEndsQuietly) {
  // More output than a pipe holds, so that the program meets the closed pipe.
  support::RunResult result = support::run_shell(
      dir_.path(),
      "yes 'Which shops has good beer?' | head -n 100000 | \"$VARNEK\" | head -n 3; "
      "echo \"status ${PIPESTATUS[2]}\"");
  // Only the first three lines pass: the empty line, the first self-test question and its SQL. The
  // program, third in the pipeline, reports status 0 through PIPESTATUS[2], and nothing reaches
  // standard error.
  EXPECT_EQ(result.output,
            "\nQuestion : In which shops is good beer?\nSQL query: SELECT DISTINCT "
            "shops.* FROM shops, goods WHERE goods.name = 'beer'  and "
            "goods.shop_id = shops.id\nstatus 0\n");
  EXPECT_EQ(result.errors, "");
}

TEST_F(PipeTest, InputThatCannotBeReadIsARunTimeErrorThatDoesNotBlameTheFactFile) {
  // Both "." and "/" are directories, so the redirection succeeds but reading fails.
  for (const char* input : {".", "/"}) {
    SCOPED_TRACE(input);
    support::RunResult result = support::run_shell(
        dir_.path(), std::string("\"$VARNEK\" < ") + input + " ; echo \"status $?\"");
    // Reading a directory fails with the system's code 21: error 7021, status 109.
    EXPECT_EQ(result.output, golden_ +
                                 "\nPROGRAM ERROR. Module:varnek Pos:1101\n Message:Operating "
                                 "system error 21 Is a directory\nstatus 109\n");
    // The report follows the whole self-test, so the failure comes when the first typed line is
    // read, at position 1101 rather than a fact-file position in the 2200s.
    EXPECT_EQ(result.errors, "");
  }
}

TEST_F(PipeTest, OutputThatCannotBeWrittenIsNoSuccessAndSaysWhy) {
  // /dev/full can be opened, but every write to it fails for lack of space.
  const char* kCases[] = {
      // The output fails at the end, after the dialogue.
      "\"$VARNEK\" < /dev/null > /dev/full; echo \"status $?\"",
      // The output fails while the dialogue runs (more than a block of it).
      "yes 'Which shops has good beer?' | head -n 2000 | \"$VARNEK\" > /dev/full; "
      "echo \"status ${PIPESTATUS[2]}\"",
  };
  for (const char* script : kCases) {
    SCOPED_TRACE(script);
    support::RunResult result = support::run_shell(dir_.path(), script);
    // 116: the low byte of error 7028, the system's "no space left on device".
    EXPECT_EQ(result.output, "status 116\n");
    // Standard error holds only the program's name and the system's message.
    EXPECT_EQ(result.errors, "varnek: No space left on device\n");
  }
}

TEST_F(PipeTest, ClosedInputEndsTheDialogueLikeTheEndOfInput) {
  // Without its standard input the program must not read a file of its own there.
  support::RunResult result =
      support::run_shell(dir_.path(), "timeout 20 \"$VARNEK\" <&- ; echo \"status $?\"");
  // <&- closes standard input, and timeout 20 stops a run that blocks, which would then end with a
  // status other than 0.
  EXPECT_EQ(result.output, golden_ + "status 0\n");
  EXPECT_EQ(result.errors, "");
}

}  // namespace
}  // namespace varnek
