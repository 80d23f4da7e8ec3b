#include "terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varnek {
namespace {

// What the handlers read. A handler may run between any two instructions, so each
// record is switched off while it is being changed.
volatile sig_atomic_t break_flag = 0;
int break_pipe[2] = {-1, -1};

termios terminal_settings;
volatile sig_atomic_t terminal_fd = -1;

char end_text[512];
volatile sig_atomic_t end_text_length = 0;

termios continue_settings;
volatile sig_atomic_t continue_fd = -1;

char continue_text[512];
volatile sig_atomic_t continue_text_length = 0;

void on_break(int) {
  int saved_errno = errno;
  break_flag = 1;
  // The pipe only wakes a waiting read; when it is full, it is awake already.
  [[maybe_unused]] ssize_t ignored = write(break_pipe[1], "", 1);
  errno = saved_errno;
}

// Installed with SA_RESETHAND: the raised signal meets the default action as
// soon as the handler returns.
void on_ending_signal(int signal_number) {
  if (terminal_fd >= 0) tcsetattr(terminal_fd, TCSANOW, &terminal_settings);
  if (end_text_length > 0) {
    [[maybe_unused]] ssize_t ignored = write(STDOUT_FILENO, end_text, end_text_length);
  }
  raise(signal_number);
}

// After a stop, the shell may have put its own settings on the terminal and
// its own title on the window: the program's are applied again.
void on_continue(int) {
  int saved_errno = errno;
  if (continue_fd >= 0) tcsetattr(continue_fd, TCSANOW, &continue_settings);
  if (continue_text_length > 0) {
    [[maybe_unused]] ssize_t ignored = write(STDOUT_FILENO, continue_text, continue_text_length);
  }
  errno = saved_errno;
}

// Copies `text`, cut to fit, into `buffer` for a handler whose `length` says how
// much of it counts; the length is 0 while the bytes change.
template <std::size_t N>
void keep_for_handler(std::string_view text, char (&buffer)[N], volatile sig_atomic_t& length) {
  length = 0;
  std::size_t kept = std::min(text.size(), N - 1);
  std::memcpy(buffer, text.data(), kept);
  length = static_cast<sig_atomic_t>(kept);
}

bool is_ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void handle(int signal_number, void (*handler)(int), int flags) {
  if (is_ignored(signal_number)) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
  signal(SIGPIPE, SIG_IGN);
  if (break_pipe[0] < 0 && pipe2(break_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    break_pipe[0] = break_pipe[1] = -1;
  }
  // No SA_RESTART: a blocked read or write returns, and the console sees the break.
  handle(SIGINT, on_break, 0);
  for (int ending : {SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    handle(ending, on_ending_signal, SA_RESETHAND);
  }
  handle(SIGCONT, on_continue, SA_RESTART);
}

bool break_requested() { return break_flag != 0; }

int break_wakeup_fd() { return break_pipe[0]; }

void restore_terminal_on_signal(int fd, const termios* settings) {
  terminal_fd = -1;
  if (settings == nullptr) return;
  terminal_settings = *settings;
  terminal_fd = fd;
}

void write_on_signal(std::string_view text) { keep_for_handler(text, end_text, end_text_length); }

void reapply_terminal_on_continue(int fd, const termios* settings) {
  continue_fd = -1;
  if (settings == nullptr) return;
  continue_settings = *settings;
  continue_fd = fd;
}

void write_on_continue(std::string_view text) {
  keep_for_handler(text, continue_text, continue_text_length);
}

}  // namespace varnek
