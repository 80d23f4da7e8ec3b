// The program run at a terminal: raw keys with the line editing rules, the
// break key, the title, and the terminal put back however the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "support/kb_fixture.h"
#include "support/pty_session.h"
#include "support/run_binary.h"
#include "support/sample_answers.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using support::PtySession;

using support::kBeerSql;
using support::kCountSql;

using support::shown;

// Builds the xterm sequence ESC ] 0 ; text BEL, which sets a terminal window's title; the tests
// look for it in the output where the program names itself and where it marks itself inactive.
std::string title(const std::string& text) { return "\x1b]0;" + text + "\x07"; }

// Settings like the program's own, in which typed keys simply wait in the
// terminal: keys typed before the program starts are then read by it.
termios waiting_keys_settings() {
  termios settings{};
  // cfmakeraw clears ICANON, ECHO and ISIG, so keys written before the program starts are neither
  // edited nor echoed by the terminal, and a typed-ahead Ctrl+C stays in the input as the byte
  // 0x03 instead of raising SIGINT.
  cfmakeraw(&settings);
  // cfmakeraw also turns off output processing; OPOST with ONLCR turns it back on, so that a
  // written \n still reaches the terminal as \r\n.
  settings.c_oflag |= OPOST | ONLCR;
  cfsetspeed(&settings, B38400);
  return settings;
}

// Each test gets a fresh temporary directory holding a copy of the sample fact file named
// varnek.dba, the name the program looks for in its working directory.
class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
  }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void; the session is returned even when it failed to start.
  std::unique_ptr<PtySession> start(const termios* settings = nullptr,
                                    std::string_view typed_ahead = {}) {
    auto session = std::make_unique<PtySession>(program_, dir_.path(), settings,
                                                std::vector<std::string>{}, typed_ahead);
    EXPECT_TRUE(session->ok());
    return session;
  }

  // Waits for the first prompt and returns the position after it.
  std::size_t first_prompt(PtySession& session) {
    // Matched byte for byte against the output, so the text must stay exactly as the program
    // prints it.
    const std::string prompt = shown("Succssefully comleted!\n\nWrite your query: ");
    EXPECT_TRUE(session.wait_for(prompt)) << session.output();
    // Returns the offset just past the first prompt; later checks compare output from there, so
    // the program's start-up text does not matter to them.
    return session.output().find(prompt) + prompt.size();
  }

  // Checks the end of a session that ended in order with status 0.
  void expect_orderly_end(PtySession& session) {
    // No value means the program was still running when the wait gave up; otherwise the value is
    // the raw wait status, decoded with WIFEXITED and WEXITSTATUS.
    std::optional<int> status = session.wait_end();
    ASSERT_TRUE(status.has_value()) << session.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    // An orderly end writes the "[Inactive ...]" title as the very last output.
    EXPECT_TRUE(session.output().ends_with(title("[Inactive " + program_ + "]")));
    EXPECT_EQ(session.output().find("PROGRAM ERROR"), std::string::npos);
    // The terminal must be left with exactly the settings it had before the program started.
    EXPECT_TRUE(support::same_settings(session.settings(), session.initial_settings()));
  }

  support::TempDir dir_;
  std::string program_ = std::filesystem::canonical(VARNEK_BINARY).string();
};

TEST_F(TerminalTest, PromptInRawModeAndATypedQuestionWithBackspaces) {
  auto session = start();
  std::size_t at = first_prompt(*session);
  termios raw = session->settings();
  // Canonical mode, echo and signal keys are all off, so the program receives each key itself and
  // does its own echo and line editing.
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_TRUE(session->output().starts_with(title(program_)));

  // \x7f is what the Backspace key sends. Each one erases a character and is echoed as \b \b, so
  // "baer" loses "aer" and "eer?" then completes "beer?".
  session->type("Which shops has good baer\x7f\x7f\x7f");
  session->type("eer?\r");
  std::string expected = shown(
      std::string("Which shops has good baer\b \b\b \b\b \beer?\n\nQuestion : Which shops has good "
                  "beer?\nSQL query: ") +
      kBeerSql + "\n\nWrite your query: ");
  ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
  // wait_for only shows that the text appeared somewhere; this check also pins it to begin exactly
  // at the prompt's end.
  EXPECT_EQ(session->output().substr(at, expected.size()), expected);

  session->type("\x1b");
  expect_orderly_end(*session);
  // After Escape at an empty prompt, the only output is a line end followed by the inactive title.
  EXPECT_EQ(session->output().substr(at + expected.size()),
            "\r\n" + title("[Inactive " + program_ + "]"));
}

TEST_F(TerminalTest, CursorKeysChangeNothingAndCtrlDOnAnEmptyLineEnds) {
  auto session = start();
  std::size_t at = first_prompt(*session);
  // The arrow sequences (ESC [ D, ESC O A, ESC [ A) and Ctrl+Right (ESC [ 1 ; 5 C) are swallowed
  // without echo, so the line reads as if they were never typed.
  session->type("How much shops\x1b[D\x1b[D has\x1bOA good\x1b[1;5C beer?\x1b[A\r");
  std::string expected =
      shown(std::string("How much shops has good beer?\n\nQuestion : How much shops has good "
                        "beer?\nSQL query: ") +
            kCountSql + "\n\nWrite your query: ");
  ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
  EXPECT_EQ(session->output().substr(at, expected.size()), expected);
  // Ctrl+D (0x04) on an empty line ends the dialogue.
  session->type("\x04");
  expect_orderly_end(*session);
}

TEST_F(TerminalTest, AltWithAKeyIsIgnoredAndBackspaceErasesAWholeCharacter) {
  const struct {
    const char* name;
    const char* keys;
    const char* echo;
  } kCases[] = {
      {"alt+b",
       "Which\x1b"
       "b shops has good beer?\r",
       "Which shops has good beer?"},
      {"backspace after a non-ASCII letter",
       "Which shops has good b\xc3\xa9\x7f"
       "eer?\r",
       "Which shops has good b\xc3\xa9\b \beer?"},
  };
  // Alt+b arrives as ESC followed by b, and both are dropped rather than the ESC ending the
  // dialogue; one Backspace after a two-byte UTF-8 character erases both bytes with a single \b \b
  // echo.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh program, because each one ends the one it started.
    auto session = start();
    std::size_t at = first_prompt(*session);
    session->type(c.keys);
    std::string expected = shown(
        std::string(c.echo) + "\n\nQuestion : Which shops has good beer?\nSQL query: " + kBeerSql +
        "\n\nWrite your query: ");
    ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
    EXPECT_EQ(session->output().substr(at, expected.size()), expected);
    session->type("\x1b");
    expect_orderly_end(*session);
  }
}

// With language("extended"), typed questions that neither language reads get
// their one line, as through a pipe, and the dialogue goes on to the next.
TEST_F(TerminalTest, InTheExtendedLanguageTheDialogueGoesOnAfterAQuestionNotRead) {
  // Appending a language("extended") fact to the copied sample file switches the program to the
  // extended language.
  std::ofstream(dir_.path() / "varnek.dba", std::ios::app) << "language(\"extended\")\n";
  const std::string typed = "xyzzy\nWhich shosp with name zorka?\nWhich shops has good beer?\n";
  // The same lines are piped through the program first; whatever it prints after the prompt
  // becomes the expected terminal output, so the test compares the two ways of input rather than
  // fixed text.
  support::RunResult piped = support::run_varnek(dir_.path(), typed);
  const std::string prompt = "Succssefully comleted!\n\nWrite your query: ";
  ASSERT_NE(piped.output.find(prompt), std::string::npos);
  std::string expected = shown(piped.output.substr(piped.output.find(prompt) + prompt.size()));
  // Guards that the piped run really met a word it could not read, so the test covers the case it
  // is named for.
  ASSERT_TRUE(expected.find("Unknown word \"xyzzy\".\r\n") != std::string::npos) << expected;
  auto session = start();
  std::size_t at = first_prompt(*session);
  std::string keys = typed;
  // Enter at a terminal sends \r, not \n.
  std::replace(keys.begin(), keys.end(), '\n', '\r');
  session->type(keys);
  ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
  EXPECT_EQ(session->output().substr(at, expected.size()), expected);
  // Typing "quit" ends the dialogue here, and expect_orderly_end then requires exit status 0.
  session->type("quit\r");
  expect_orderly_end(*session);
}

// With language("extended") a line typed at the terminal holds up to 500
// bytes, as through a pipe: a question over 79 bytes is answered whole.
TEST_F(TerminalTest, InTheExtendedLanguageALineHoldsUpTo500Bytes) {
  // overwrite_existing is needed because SetUp has already copied the sample file under the same
  // name.
  std::filesystem::copy_file(support::library_fact_file(), dir_.path() / "varnek.dba",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string typed = std::string(support::kLongLibraryQuestion) + "\n";
  support::RunResult piped = support::run_varnek(dir_.path(), typed);
  const std::string prompt = "Succssefully comleted!\n\nWrite your query: ";
  ASSERT_NE(piped.output.find(prompt), std::string::npos);
  std::string expected = shown(piped.output.substr(piped.output.find(prompt) + prompt.size()));
  // Guards that the piped answer holds the whole SQL for the 92-byte question, so the expected
  // text is not already cut short.
  ASSERT_NE(expected.find(shown(support::kLongLibrarySql + std::string("\n"))), std::string::npos)
      << expected;
  auto session = start();
  std::size_t at = first_prompt(*session);
  // Drops the trailing \n and ends the line with \r, as the Enter key does.
  session->type(typed.substr(0, typed.size() - 1) + "\r");
  ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
  EXPECT_EQ(session->output().substr(at, expected.size()), expected);
  session->type("quit\r");
  expect_orderly_end(*session);
}

// Without the extended language a line holds 79 characters: the last six of the 85 typed are
// neither echoed nor kept. The cut question fails the format check, and the program ends with no
// further prompt.
TEST_F(TerminalTest, ALineOf85CharactersIsCutTo79) {
  auto session = start();
  std::size_t at = first_prompt(*session);
  session->type(
      "Which shops with name zorka has good tuborg with price 300 or baltica with price 500?\r");
  expect_orderly_end(*session);
  std::string cut =
      "Which shops with name zorka has good tuborg with price 300 or baltica with pric";
  EXPECT_EQ(session->output().substr(at),
            shown(cut + "\n\nQuestion : " + cut + "Format of question is not corect!.\n") +
                title("[Inactive " + program_ + "]"));
}

TEST_F(TerminalTest, WaysOutAtThePromptEndInOrder) {
  // Escape (even in mid-line), Ctrl+D on an empty line, the break key byte 0x03, and a real SIGINT
  // all end the program with status 0; a Ctrl+D in mid-line is ignored and a later Escape ends it.
  const struct {
    const char* name;
    const char* keys;
    int signal_number;
    std::string after_prompt;
  } kCases[] = {
      {"escape", "\x1b", 0, "\r\n"},
      {"escape inside a line", "Which\x1b", 0, "Which\r\n"},
      {"ctrl+d", "\x04", 0, "\r\n"},
      {"ctrl+d inside a line is ignored", "How\x04\x1b", 0, "How\r\n"},
      {"break key", "\x03", 0, "\r\n"},
      {"SIGINT", "", SIGINT, "\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto session = start();
    std::size_t at = first_prompt(*session);
    session->type(c.keys);
    // In the SIGINT case no keys are typed, so the signal arrives while the program waits at the
    // prompt.
    if (c.signal_number != 0) session->send(c.signal_number);
    expect_orderly_end(*session);
    EXPECT_EQ(session->output().substr(at), c.after_prompt + title("[Inactive " + program_ + "]"));
  }
}

TEST_F(TerminalTest, EndingSignalsPutTheTerminalBackAndEndTheProgramBySignal) {
  // For these signals the program puts the terminal and title back, then still ends by the same
  // signal, as WIFSIGNALED and WTERMSIG check.
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    auto session = start();
    std::size_t at = first_prompt(*session);
    session->type("Which");
    // Waiting for the echo makes sure the signal arrives while a line is half typed, not before
    // the prompt.
    ASSERT_TRUE(session->wait_for("Which", at));
    session->send(signal_number);
    std::optional<int> status = session->wait_end();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << *status;
    EXPECT_EQ(session->output().substr(at), "Which" + title("[Inactive " + program_ + "]"));
    EXPECT_TRUE(support::same_settings(session->settings(), session->initial_settings()));
  }
}

TEST_F(TerminalTest, AfterAStopTheModeAndTheTitleAreBackWhenTheProgramContinues) {
  auto session = start();
  first_prompt(*session);
  // SIGSTOP rather than the SIGTSTP of a shell's job control: the program leads
  // a session of its own here, and the system does not stop such a process for
  // SIGTSTP. What follows is the same.
  session->send(SIGSTOP);
  ASSERT_TRUE(session->wait_stopped());
  // The shell puts its own settings on the terminal while the program is stopped.
  session->set_settings(session->initial_settings());
  // Marks the output so the search for the repeated title starts after the stop.
  std::size_t at = session->output().size();
  session->send(SIGCONT);
  // On SIGCONT the program writes its title again; the checks below start right after it.
  ASSERT_TRUE(session->wait_for(title(program_), at)) << session->output().substr(at);
  at = session->output().find(title(program_), at) + title(program_).size();
  EXPECT_EQ(session->settings().c_lflag & (ICANON | ECHO | ISIG), 0u);

  // Typed keys are echoed once, and Escape ends the dialogue.
  session->type("Which shops has good beer?\r");
  std::string expected = shown(std::string("Which shops has good beer?\n\nQuestion : Which shops "
                                           "has good beer?\nSQL query: ") +
                               kBeerSql + "\n\nWrite your query: ");
  ASSERT_TRUE(session->wait_for(expected, at)) << session->output().substr(at);
  EXPECT_EQ(session->output().substr(at, expected.size()), expected);
  session->type("\x1b");
  expect_orderly_end(*session);
}

TEST_F(TerminalTest, BreakKeyTypedAheadEndsTheSelfTest) {
  termios settings = waiting_keys_settings();
  // The break key is written before the program starts, with ISIG off so it stays a byte in the
  // input.
  auto session = start(&settings, "\x03");
  expect_orderly_end(*session);
  // Nothing but the two titles appears: the pending 0x03 ends the program before it prints
  // anything of its own.
  EXPECT_EQ(session->output(), title(program_) + title("[Inactive " + program_ + "]"));
}

TEST_F(TerminalTest, BreakKeyWhileALargeFactFileLoadsEndsTheProgramBeforeThePrompt) {
  // Words that no question uses, before the sample's facts: loading takes a
  // while (about a tenth of a second in a plain build), long enough for the key
  // to arrive while it runs.
  std::string facts;
  // Two million distinct verb facts come before the sample's own facts.
  for (int i = 0; i < 2000000; ++i) facts += "verb(\"w" + std::to_string(i) + "\")\n";
  facts += support::read_file(support::sample_fact_file());
  dir_.write("varnek.dba", facts);
  auto session = start();
  // The program sets its mode just before it loads the facts.
  auto deadline = PtySession::Clock::now() + std::chrono::seconds(20);
  // Echo turning off marks that the program has set its mode, just before loading; polling every
  // millisecond sends the key as early as possible.
  while (session->settings().c_lflag & ECHO) {
    ASSERT_LT(PtySession::Clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  session->type("\x03");
  expect_orderly_end(*session);
  // No prompt in the output shows that the program ended while loading was still under way.
  EXPECT_EQ(session->output().find("Write your query: "), std::string::npos);
}

TEST_F(TerminalTest, KeysTypedWhileBusyAreReadInOrder) {
  termios settings = waiting_keys_settings();
  // Three questions and a final Escape are all typed ahead; with terminal echo off, each line
  // appears once, echoed by the program as it reads it.
  auto session = start(&settings,
                       "Which shops has good beer?\rHow much shops has good beer?\rWhich shops "
                       "has good beer?\r\x1b");
  expect_orderly_end(*session);
  std::string expected = shown(
      std::string("Succssefully comleted!\n\nWrite your query: Which shops has good beer?\n\n") +
      "Question : Which shops has good beer?\nSQL query: " + kBeerSql +
      "\n\nWrite your query: How much shops has good beer?\n\nQuestion : How much shops has good "
      "beer?\nSQL query: " +
      kCountSql +
      "\n\nWrite your query: Which shops has good beer?\n\nQuestion : Which shops has good "
      "beer?\nSQL query: " +
      kBeerSql + "\n\nWrite your query: \n");
  // Compared as an ending because the output begins with the title sequence, which the expected
  // text leaves out.
  EXPECT_TRUE(session->output().ends_with(expected + title("[Inactive " + program_ + "]")))
      << session->output();
}

TEST_F(TerminalTest, RunTimeErrorIsReportedAndTheTerminalPutBack) {
  // With no fact file the program fails at start: exit status 90, an error report, and still the
  // inactive title and the original settings.
  std::filesystem::remove(dir_.path() / "varnek.dba");
  auto session = start();
  std::optional<int> status = session->wait_end();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 90) << *status;
  EXPECT_EQ(session->output(),
            title(program_) +
                shown("\nPROGRAM ERROR. Module:varnek Pos:2201\n Message:The fact file varnek.dba "
                      "was not found in the working directory\n") +
                title("[Inactive " + program_ + "]"));
  EXPECT_TRUE(support::same_settings(session->settings(), session->initial_settings()));
}

TEST_F(TerminalTest, TitleNamesAPathOfMoreThan79BytesByItsFirst79) {
  // A directory name of 90 characters makes the program's path longer than 79 bytes.
  std::filesystem::path deep = dir_.make_dir(std::string(90, 'd'));
  std::filesystem::copy_file(VARNEK_BINARY, deep / "varnek");
  // Takes the fact file that SetUp put in the test directory.
  std::filesystem::copy_file(dir_.path() / "varnek.dba", deep / "varnek.dba");
  std::string path = (deep / "varnek").string();
  ASSERT_GT(path.size(), 79u);
  // Built directly instead of by start(), which always runs program_.
  PtySession session(path, deep);
  first_prompt(session);
  session.type("\x1b");
  ASSERT_TRUE(session.wait_end().has_value());
  // Both titles name the program by the first 79 bytes of its path.
  std::string cut = path.substr(0, 79);
  EXPECT_TRUE(session.output().starts_with(title(cut))) << session.output().substr(0, 100);
  EXPECT_TRUE(session.output().ends_with(title("[Inactive " + cut + "]")));
}

}  // namespace
}  // namespace varnek
