#include "frontend_shared/stack_guard.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <cstdint>
#include <string>

#include "console/error_message.h"
#include "console/error_report.h"
#include "console/io.h"
#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "console/start_trap.h"

namespace varnek {
namespace {

// The handler runs on a stack of its own: the thread's stack is used up.
constexpr std::size_t kSignalStackSize = 64 * 1024;
alignas(16) char signal_stack[kSignalStackSize];

// A fault this far below the lowest address the stack may grow to still counts as
// an overflow: a large frame touches memory beyond the limit, not at it.
constexpr std::uintptr_t kBelowStackSlack = 1024 * 1024;

sigjmp_buf overflow_return;
std::uintptr_t stack_low = 0;
std::uintptr_t stack_high = 0;
struct sigaction previous_segv;
struct sigaction previous_bus;

bool is_stack_overflow(const siginfo_t* info) {
  // A signal sent by kill or raise carries no fault address.
  if (info->si_code <= 0) return false;
  auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  return address < stack_high && address + kBelowStackSlack >= stack_low;
}

void on_memory_fault(int signal_number, siginfo_t* info, void*) {
  if (is_stack_overflow(info)) siglongjmp(overflow_return, 1);
  // Not an overflow: put back the action from before the guard. A fault repeats
  // when the handler returns and meets that action; a sent signal is sent again.
  sigaction(signal_number, signal_number == SIGSEGV ? &previous_segv : &previous_bus, nullptr);
  if (info->si_code <= 0) raise(signal_number);
}

// Installs the handler and its stack for the guard's lifetime.
class StackGuard {
 public:
  StackGuard() {
    find_stack_bounds();
    stack_t stack{};
    stack.ss_sp = signal_stack;
    stack.ss_size = kSignalStackSize;
    sigaltstack(&stack, &previous_stack_);
    struct sigaction action {};
    action.sa_sigaction = on_memory_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previous_segv);
    sigaction(SIGBUS, &action, &previous_bus);
  }
  ~StackGuard() {
    sigaction(SIGSEGV, &previous_segv, nullptr);
    sigaction(SIGBUS, &previous_bus, nullptr);
    sigaltstack(&previous_stack_, nullptr);
  }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

 private:
  // The addresses the calling thread's stack may occupy, including the part it
  // has not grown into yet. When unknown, no fault counts as an overflow.
  static void find_stack_bounds() {
    stack_low = stack_high = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
      stack_low = reinterpret_cast<std::uintptr_t>(low);
      stack_high = stack_low + size;
    }
    pthread_attr_destroy(&attributes);
  }

  stack_t previous_stack_{};
};

// The report of a stack overflow is prepared before the dialogue runs: after the
// jump out of the handler, the heap may be in the middle of an update, so the
// report must be written without allocating.
struct PreparedReport {
  std::string message;
  std::string text;
};

int report_overflow(Console& console, PreparedReport& report) {
  render_report(report.text, RUN_CurrentCursor(), report.message);
  try {
    IO_WrStr(console, report.text);
  } catch (const OrderlyExit& exit) {
    return exit.status();
  } catch (...) {
    // As with any report: a failure while writing it abandons it silently.
  }
  return exit_status_for_error(kErrStackOverflow);
}

}  // namespace

int run_with_stack_guard(Console& console, const MessageCatalogue& catalogue,
                         FunctionRef<void(Console&)> dialogue) {
  PreparedReport report;
  report.message = ERR_GetSysErrorMsg(catalogue, kErrStackOverflow, 0);
  report.text.reserve(report.message.size() + 256);
  StackGuard guard;
  if (sigsetjmp(overflow_return, 1) != 0) return report_overflow(console, report);
  return run_under_trap(console, catalogue, dialogue);
}

}  // namespace varnek
