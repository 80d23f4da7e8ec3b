// The console window program on a virtual X server, driven as a user drives it:
// keys typed into the window, close requests, titles, and the window's text read
// back through the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "support/kb_fixture.h"
#include "support/run_binary.h"
#include "support/sample_answers.h"
#include "support/temp_dir.h"
#include "support/window_session.h"
#include "support/xvfb.h"

namespace varnek {
namespace {

using support::WindowSession;

constexpr const char* kPrompt = "\nWrite your query: ";
constexpr const char* kBeerSql =
    "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'  and goods.shop_id = "
    "shops.id";

std::string artifact(const std::string& name) {
  return std::string(VARNEK_ARTIFACT_DIR) + "/" + name;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.ok()) << "Xvfb did not start";
    golden_ = support::read_file(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/self_test.txt");
  }

  void use_sample_facts() {
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
  }

  std::unique_ptr<WindowSession> start(const std::string& program) {
    auto session = std::make_unique<WindowSession>(program, dir_.path(), xvfb_.display());
    EXPECT_TRUE(session->x().ok());
    EXPECT_TRUE(session->wait_for_window()) << session->errors();
    return session;
  }
  std::unique_ptr<WindowSession> start() { return start(program_); }

  std::string inactive(const std::string& title) { return "[Inactive " + title + "]"; }

  support::XvfbServer xvfb_;
  support::TempDir dir_;
  std::string golden_;
  std::string program_ = std::filesystem::canonical(VARNEK_WINDOW_BINARY).string();
};

TEST_F(WindowTest, SelfTestThenATypedQuestionIsAnsweredAndTheCloseButtonEndsIt) {
  use_sample_facts();
  auto session = start();
  ASSERT_NE(session->window(), 0u);
  EXPECT_EQ(session->title(), program_);
  std::string text = session->wait_for_text_end(kPrompt);
  EXPECT_EQ(text, golden_);

  // Backspaces erase the echo in the window itself.
  session->x().type("Which shops has good baer\b\b\beer?\r");
  std::string answer = std::string(
                           "Which shops has good beer?\n\nQuestion : Which shops has good "
                           "beer?\nSQL query: ") +
                       kBeerSql + "\n" + kPrompt;
  text = session->wait_for_text_end(answer);
  EXPECT_EQ(text, golden_ + answer);
  EXPECT_EQ(session->title(), program_);

  // A click at the end drops the selection that reading the text made, so that
  // the picture shows the window as the user sees it.
  session->x().click(session->window(), 400, 440);
  ASSERT_TRUE(session->x().screenshot(artifact("window.png")));

  session->x().type("\x1b");
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  EXPECT_EQ(session->text(), golden_ + answer);
  EXPECT_FALSE(session->wait_exit(std::chrono::milliseconds(300)).has_value())
      << "the window stays until it is closed";
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(session->output(), "");
}

TEST_F(WindowTest, CloseButtonWhileRunningWarnsAndTheDialogueGoesOn) {
  use_sample_facts();
  auto session = start();
  ASSERT_NE(session->window(), 0u);
  session->wait_for_text_end(kPrompt);

  session->x().request_close(session->window());
  support::XClient& x = session->x();
  Window box = x.wait_for_window([&](Window w) { return x.title(w) == "Warning"; });
  ASSERT_NE(box, 0u) << "no warning box";
  ASSERT_TRUE(x.screenshot(artifact("warning.png")));
  // The box's OK button takes Enter.
  x.focus(box);
  x.key(XK_Return);
  EXPECT_TRUE(x.wait_for_no_window([&](Window w) { return w == box; }));

  session->x().focus(session->window());
  EXPECT_EQ(session->title(), program_);
  session->x().type("How much shops has good beer?\r");
  std::string text = session->wait_for_text_end(kPrompt);
  EXPECT_NE(text.find("SQL query: SELECT count(DISTINCT shops.*) FROM shops, goods"),
            std::string::npos)
      << text;

  // Escape at the prompt ends the dialogue; once ended, Escape closes the window.
  session->x().type("\x1b");
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  session->x().type("\x1b");
  EXPECT_EQ(session->wait_exit(), 0);
}

// With language("extended") the window shows what the terminal shows: a
// question that neither language reads gets its one line, and the dialogue
// goes on to the next.
TEST_F(WindowTest, InTheExtendedLanguageTheDialogueGoesOnAfterAQuestionNotRead) {
  use_sample_facts();
  std::ofstream(dir_.path() / "varnek.dba", std::ios::app) << "language(\"extended\")\n";
  const std::string typed = "xyzzy\nWhich shosp with name zorka?\nWhich shops has good beer?\n";
  support::RunResult terminal = support::run_varnek(dir_.path(), typed);
  ASSERT_NE(terminal.output.find("\nUnknown word \"xyzzy\".\n"), std::string::npos);
  ASSERT_TRUE(terminal.output.ends_with(kPrompt));

  auto session = start();
  ASSERT_NE(session->window(), 0u);
  session->wait_for_text_end(kPrompt);
  std::string keys = typed;
  std::replace(keys.begin(), keys.end(), '\n', '\r');
  session->x().type(keys);
  EXPECT_EQ(session->wait_for_text_end(std::string(kBeerSql) + "\n" + kPrompt), terminal.output);

  session->x().type("quit\r");
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
}

// With language("extended") a typed line holds up to 500 bytes in the window
// as at the terminal: a question over 79 bytes is answered whole.
TEST_F(WindowTest, InTheExtendedLanguageALineHoldsUpTo500Bytes) {
  std::filesystem::copy_file(support::library_fact_file(), dir_.path() / "varnek.dba");
  const std::string question = support::kLongLibraryQuestion;
  const std::string end = support::kLongLibrarySql + std::string("\n") + kPrompt;
  support::RunResult terminal = support::run_varnek(dir_.path(), question + "\n");
  ASSERT_TRUE(terminal.output.ends_with(end)) << terminal.output;

  auto session = start();
  ASSERT_NE(session->window(), 0u);
  session->wait_for_text_end(kPrompt);
  // In two parts, the first echoed before the second is typed, so that no key
  // waits beyond the room of the type-ahead queue.
  const std::string first = question.substr(0, 50);
  session->x().type(first);
  session->wait_for_text_end(first);
  session->x().type(question.substr(first.size()) + "\r");
  EXPECT_EQ(session->wait_for_text_end(end), terminal.output);

  session->x().type("\x1b");
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
}

TEST_F(WindowTest, CtrlCCopiesASelectionAndOtherwiseEndsTheProgram) {
  use_sample_facts();
  auto session = start();
  ASSERT_NE(session->window(), 0u);
  // Typed at once: the keys may come while the self-test still runs, and wait
  // in the type-ahead queue for the prompt.
  session->x().type("Which");
  std::string text = session->wait_for_text_end(std::string(kPrompt) + "Which");

  // With the text selected (reading it selected it all), Ctrl+C copies, and the
  // line goes on.
  session->x().own_selection("CLIPBOARD");
  session->x().key(XK_c, true);
  ASSERT_TRUE(session->x().wait_for_other_owner("CLIPBOARD"));
  EXPECT_EQ(session->x().selection("CLIPBOARD"), text);
  session->x().type(" shops");
  text = session->wait_for_text_end(std::string(kPrompt) + "Which shops");
  EXPECT_EQ(session->title(), program_);

  // Without a selection it is the break key: no report, status 0.
  session->x().click(session->window(), 400, 440);
  session->x().key(XK_c, true);
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  EXPECT_EQ(session->text(), text);
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
}

TEST_F(WindowTest, CtrlBreakEndsTheProgram) {
  use_sample_facts();
  auto session = start();
  ASSERT_NE(session->window(), 0u);
  session->wait_for_text_end(kPrompt);
  session->x().click(session->window(), 400, 440);
  session->x().key(XK_Pause, true);
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  EXPECT_EQ(session->text(), golden_);
  session->x().type("\x1b");
  EXPECT_EQ(session->wait_exit(), 0);
}

TEST_F(WindowTest, TextBeyond16384CharactersLosesItsOlderHalf) {
  // Join columns of 3000 letters make the self-test's answers long: the whole
  // self-test writes over twice the limit.
  std::string facts = support::read_file(support::sample_fact_file());
  std::string column = "shop_id_" + std::string(3000, 'k');
  for (std::size_t at; (at = facts.find("\"shop_id\"")) != std::string::npos;)
    facts.replace(at, 9, "\"" + column + "\"");
  dir_.write("varnek.dba", facts);
  std::string full = support::run_varnek(dir_.path(), "").output;
  ASSERT_GT(full.size(), 2 * 16384u);
  ASSERT_TRUE(full.ends_with(kPrompt));

  auto session = start();
  ASSERT_NE(session->window(), 0u);
  std::string text = session->wait_for_text_end(kPrompt);
  // Trimmed before a write, never after: what stays is the newest part of the
  // output, more than half the limit, and at most the limit and the one long
  // answer (about 3100 characters) written after it.
  EXPECT_TRUE(full.ends_with(text)) << text.size();
  EXPECT_GT(text.size(), 16384u / 2);
  EXPECT_LE(text.size(), 16384u + 3200);
}

TEST_F(WindowTest, BackspaceErasesAWholeNonAsciiLetter) {
  use_sample_facts();
  auto session = start();
  ASSERT_NE(session->window(), 0u);
  session->wait_for_text_end(kPrompt);
  session->x().type("Which shops has good b");
  ASSERT_TRUE(session->x().key_for_symbol(XK_eacute));
  session->x().type("\beer?\r");
  std::string answer = std::string(
                           "Which shops has good beer?\n\nQuestion : Which shops has good "
                           "beer?\nSQL query: ") +
                       kBeerSql + "\n" + kPrompt;
  EXPECT_EQ(session->wait_for_text_end(answer), golden_ + answer);
  session->x().type("\x1b");
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), 0);
}

TEST_F(WindowTest, ABadFactFileLineIsNamedAfterTheReport) {
  dir_.write("varnek.dba", "question(\"Which\")\nquestoin(\"How\")\n");
  support::RunResult terminal = support::run_varnek(dir_.path(), "");
  ASSERT_EQ(terminal.errors, "varnek.dba:2: Fact file: unknown fact name\n");

  auto session = start();
  ASSERT_NE(session->window(), 0u);
  EXPECT_TRUE(session->wait_for_title(inactive(program_)));
  EXPECT_EQ(session->text(), terminal.output + terminal.errors);
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), terminal.status);
  EXPECT_EQ(session->errors(), terminal.errors);
}

TEST_F(WindowTest, RunTimeErrorIsReportedInTheWindowWithTheTerminalsStatus) {
  // No fact file; the program lies deeper than a title holds, its catalogue with it.
  std::filesystem::path bin = dir_.make_dir(std::string(90, 'd') + "/bin");
  std::filesystem::copy_file(program_, bin / "varnek-window");
  std::filesystem::copy_file(std::filesystem::path(VARNEK_BINARY).parent_path() / "varnek.msg",
                             bin / "varnek.msg");
  std::string program = (bin / "varnek-window").string();
  support::RunResult terminal = support::run_varnek(dir_.path(), "");
  ASSERT_NE(terminal.status, 0);

  auto session = start(program);
  ASSERT_NE(session->window(), 0u);
  EXPECT_TRUE(session->wait_for_title(inactive(program.substr(0, 79))));
  EXPECT_EQ(session->text(), terminal.output);
  EXPECT_NE(terminal.output.find("PROGRAM ERROR."), std::string::npos);
  session->x().request_close(session->window());
  EXPECT_EQ(session->wait_exit(), terminal.status);
}

TEST(WindowWithoutDisplayTest, EndsWithAReasonAndAFailureStatus) {
  support::TempDir dir;
  support::RunResult result =
      support::run_program(VARNEK_WINDOW_BINARY, dir.path(), "", {"DISPLAY=:4093"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "varnek-window: cannot open the display \":4093\"\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace varnek
