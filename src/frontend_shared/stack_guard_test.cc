/*
 * Checks run_with_stack_guard inside death-test child processes. A runaway recursion must end with
 * the catalogue's 1010 report and its exit status, and a run-time error raised in the dialogue
 * must still reach the trap with its own message. Memory faults that are not overflows must keep
 * their earlier effect, and a dialogue that returns must leave the SIGSEGV action as it was with
 * nothing written. The fixture writes a two-entry catalogue into a temporary directory, and
 * ErrorStreamConsole sends reports to stderr so the death tests' patterns can see them.
 */
#include "frontend_shared/stack_guard.h"

#include <signal.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// Writes to the standard error stream, which death tests match against.
class ErrorStreamConsole : public Console {
 public:
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }
  // Reports no input, so a dialogue that asks for a line sees an ended input.
  bool read_line(std::string&) override { return false; }
};

// Read at every level so the compiler cannot prove the recursion endless and drop it; nothing here
// sets it.
volatile bool stop_descent = false;

// Runaway recursion, as a search without end would make it.
int descend(int depth) {
  // Each level keeps 512 real bytes on the stack, so the stack is exhausted after a bounded number
  // of calls.
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (stop_descent) return depth;
  // Adding frame[0] after the call keeps it out of tail position, so the recursion cannot be
  // turned into a loop.
  return descend(depth + 1) + frame[0];
}

class StackGuardTest : public testing::Test {
 protected:
  StackGuardTest() {
    root_.write("guard.msg", "1010 Stack overflow\n1407 Unknown fact name\n");
    catalogue_ = MessageCatalogue::locate("", root_.path(), "guard.msg", "");
  }

  int run_guarded(void (*dialogue)(Console&)) {
    ErrorStreamConsole console;
    return run_with_stack_guard(console, catalogue_, dialogue);
  }

  support::TempDir root_;
  MessageCatalogue catalogue_;
};

TEST_F(StackGuardTest, StackOverflowEndsInTheReportOf1010) {
  // std::_Exit hands the guard's status straight out of the child without running destructors or
  // exit handlers.
  EXPECT_EXIT(std::_Exit(run_guarded([](Console&) {
                // The report names this recorded site as Module and Pos.
                RUN_Cursor("search", 31);
                descend(0);
              })),
              testing::ExitedWithCode(242),
              "^\nPROGRAM ERROR\\. Module:search Pos:31\n Message:Stack overflow\n$");
}

TEST_F(StackGuardTest, RunErrorsStillReachTheTrap) {
  EXPECT_EXIT(std::_Exit(run_guarded([](Console&) {
                RUN_Cursor("kb", 4);
                RUN_Error(kErrUnknownFunctor);
              })),
              testing::ExitedWithCode(127),
              "^\nPROGRAM ERROR\\. Module:kb Pos:4\n Message:Unknown fact name\n$");
}

void touch_forbidden_page(Console&) {
  // A page with no access rights: writing to it raises SIGSEGV at an address far from the stack.
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile char*>(page) = 1;
}

// A SIGSEGV with no faulting access behind it at all.
void send_fault_signal(Console&) { raise(SIGSEGV); }

// Faults that are no overflow meet the action from before the guard: the
// system's (the process dies by the signal) or, under AddressSanitizer, its report.
TEST_F(StackGuardTest, OtherMemoryFaultsKeepTheirEffect) {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_DEATH(run_guarded(touch_forbidden_page), "AddressSanitizer: SEGV");
  EXPECT_DEATH(run_guarded(send_fault_signal), "AddressSanitizer: SEGV");
#else
  EXPECT_EXIT(run_guarded(touch_forbidden_page), testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(run_guarded(send_fault_signal), testing::KilledBySignal(SIGSEGV), "");
#endif
}

TEST_F(StackGuardTest, GuardIsRemovedWhenTheDialogueReturns) {
  // Snapshots of the SIGSEGV action before and after, compared by handler pointer.
  struct sigaction before {};
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &before);
  BufferConsole console;
  EXPECT_EQ(run_with_stack_guard(console, catalogue_, [](Console&) {}), 0);
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
  EXPECT_EQ(console.output(), "");
}

}  // namespace
}  // namespace varnek
