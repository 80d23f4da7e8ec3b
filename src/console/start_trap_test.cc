/*
 * Runs run_under_trap against in-memory consoles and a message catalogue written to a temporary
 * directory. The cases cover a dialogue that returns, run-time errors and memory exhaustion with
 * their reports and statuses, an orderly exit, a report that fails or meets the break key, and
 * exceptions the trap must let through.
 */
#include "console/start_trap.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "console/buffer_console.h"
#include "console/io.h"
#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

class StartTrapTest : public testing::Test {
 protected:
  StartTrapTest() {
    // The catalogue has texts for just the numbers whose reports the tests below compare: 1407,
    // 7002 from system code 2, and the two memory errors.
    root_.write("trap.msg",
                "1001 Out of question memory\n1002 Out of knowledge memory\n"
                "1407 Unknown fact name\n7002 No fact file\n");
    catalogue_ = MessageCatalogue::locate("", root_.path(), "trap.msg", "");
  }

  support::TempDir root_;
  MessageCatalogue catalogue_;
};

TEST_F(StartTrapTest, DialogueThatReturnsEndsWithZeroAndNoReport) {
  BufferConsole console;
  int status = run_under_trap(console, catalogue_, [](Console& c) { IO_WrStr(c, "done"); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.output(), "done");
}

TEST_F(StartTrapTest, ErrorsAreReportedAfterTheOutputSoFar) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    int status;
    const char* report;
  };
  // Each status is the low byte of the number: 1407 − 5 × 256 = 127, 7002 gives 90, 1001 gives 233
  // and 1002 gives 234.
  const Case kCases[] = {
      {"RUN_Error", [] { RUN_Error(kErrUnknownFunctor); }, 127,
       "\nPROGRAM ERROR. Module:varnek Pos:5\n Message:Unknown fact name\n"},
      {"RUN_OsError", [] { RUN_OsError(2, "varnek.dba"); }, 90,
       "\nPROGRAM ERROR. Module:varnek Pos:5\n Message:No fact file\n"},
      {"question memory", [] { throw std::bad_alloc(); }, 233,
       "\nPROGRAM ERROR. Module:varnek Pos:5\n Message:Out of question memory\n"},
      {"loading memory", [] { as_knowledge_loading([] { throw std::bad_alloc(); }); }, 234,
       "\nPROGRAM ERROR. Module:varnek Pos:5\n Message:Out of knowledge memory\n"},
  };
  for (const Case& c : kCases) {
    BufferConsole console;
    int status = run_under_trap(console, catalogue_, [&](Console& out) {
      IO_WrStr(out, "Question : x");
      // The memory cases raise no error themselves; the trap and as_knowledge_loading take the
      // call site recorded here, so every report shows Pos:5.
      RUN_Cursor("varnek", 5);
      c.fail();
      // The expected output has no "never", showing that nothing after the failure runs.
      IO_WrStr(out, "never");
    });
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(console.output(), std::string("Question : x") + c.report) << c.name;
  }
}

TEST_F(StartTrapTest, LoadingThatSucceedsLeavesLaterMemoryErrorsAt1001) {
  BufferConsole console;
  int status = run_under_trap(console, catalogue_, [](Console&) {
    // Loading that returns normally leaves no mark: the later bad_alloc counts as a question's,
    // error 1001.
    as_knowledge_loading([] {});
    throw std::bad_alloc();
  });
  EXPECT_EQ(status, exit_status_for_error(kErrQuestionMemory));
}

// A console that fails every write, as one could when its window is gone.
class BrokenConsole : public Console {
 public:
  // The dialogue below writes nothing, so the first failing write is the report's own; the trap
  // swallows that error and keeps 127 from error 1407.
  void write(std::string_view) override { RUN_Error(kErrOs); }
  bool read_line(std::string&) override { return false; }
};

TEST_F(StartTrapTest, FailingReportIsAbandonedSilently) {
  BrokenConsole console;
  int status = -1;
  EXPECT_NO_THROW(status = run_under_trap(console, catalogue_,
                                          [](Console&) { RUN_Error(kErrUnknownFunctor); }));
  EXPECT_EQ(status, 127);
}

TEST_F(StartTrapTest, OrderlyExitEndsWithItsStatusAndNoReport) {
  BufferConsole console;
  int status = run_under_trap(console, catalogue_, [](Console& c) {
    IO_WrStr(c, "Question : x");
    RUN_Cursor("varnek", 5);
    RUN_Exit(3);
    IO_WrStr(c, "never");
  });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.output(), "Question : x");
}

// A console whose writes meet the break key, as a terminal's do once it is pressed.
class BreakingConsole : public BufferConsole {
 public:
  void write(std::string_view text) override {
    // Only a write carrying "PROGRAM ERROR" breaks, so the question's echo passes, and the
    // expected output shows no part of the report reaching the buffer.
    if (text.find("PROGRAM ERROR") != std::string_view::npos) RUN_ExitZero();
    BufferConsole::write(text);
  }
};

TEST_F(StartTrapTest, BreakWhileReportingEndsWithZero) {
  BreakingConsole console;
  int status = run_under_trap(console, catalogue_, [](Console& c) {
    IO_WrStr(c, "Question : x");
    RUN_Error(kErrUnknownFunctor);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.output(), "Question : x");
}

TEST_F(StartTrapTest, OtherExceptionsAreNotTakenForRunErrors) {
  BufferConsole console;
  EXPECT_THROW(run_under_trap(console, catalogue_,
                              [](Console&) { throw std::logic_error("fault in the program"); }),
               std::logic_error);
  EXPECT_EQ(console.output(), "");
}

}  // namespace
}  // namespace varnek
