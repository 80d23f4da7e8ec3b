#include "terminal/stdio_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/line_reader.h"
#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "frontend_shared/standard_error.h"
#include "frontend_shared/title.h"
#include "terminal/batch_keys.h"
#include "terminal/signals.h"

namespace varnek {
namespace {

// The name the program's own lines on standard error begin with.
constexpr std::string_view kProgramName = "varnek";

}  // namespace

StdioConsole::StdioConsole(std::string_view program_path) : output_(STDOUT_FILENO) {
  output_is_terminal_ = isatty(STDOUT_FILENO) == 1;
  if (output_is_terminal_) {
    std::string title = title_sequence(running_title(program_path));
    output_.put(title);
    write_on_continue(title);
    end_title_ = title_sequence(inactive_title(program_path));
    write_on_signal(end_title_);
  }
  if (isatty(STDIN_FILENO) == 1) raw_mode_.emplace(STDIN_FILENO);
  if (raw_mode_ && raw_mode_->active()) {
    auto keys = std::make_unique<TerminalKeys>(STDIN_FILENO, raw_mode_->erase_character(), output_);
    terminal_keys_ = keys.get();
    keys_ = std::move(keys);
  } else {
    keys_ = std::make_unique<BatchKeys>(STDIN_FILENO, output_);
  }
}

StdioConsole::~StdioConsole() {
  write_on_signal("");
  write_on_continue("");
}

void StdioConsole::write(std::string_view text) {
  if (break_requested()) RUN_ExitZero();
  // Like a window processing its events before each write: a break key typed
  // during a long output takes effect here.
  if (terminal_keys_ != nullptr) terminal_keys_->collect_arrived();
  output_.put(text);
  if (!text.empty()) at_line_start_ = text.back() == '\n';
}

bool StdioConsole::read_line(std::string& line) {
  // Output is written out whenever the input has to be waited for, so the
  // prompt is on screen before the program waits; lines already read ahead
  // are answered without a write each.
  // A user at a terminal types characters, which Backspace erases whole; a file
  // or a pipe holds bytes.
  return read_typed_line(*keys_, *this, line,
                         terminal_keys_ != nullptr ? Erase::kCharacter : Erase::kByte,
                         line_limit());
}

bool StdioConsole::until_ready(int fd, short events, int timeout_ms) {
  output_.flush();
  if (break_requested()) RUN_ExitZero();
  // At a terminal Ctrl+C is a typed byte: the keys are watched too.
  bool keys = terminal_keys_ != nullptr && !terminal_keys_->ended();
  pollfd watched[3] = {
      {fd, events, 0}, {break_wakeup_fd(), POLLIN, 0}, {keys ? STDIN_FILENO : -1, POLLIN, 0}};
  int ready = poll(watched, 3, timeout_ms);
  // An interrupted wait is a shorter one; the break is seen at the next.
  if (ready < 0 && errno == EINTR) return true;
  if (ready < 0) RUN_OsError(errno);
  if (watched[1].revents != 0) RUN_ExitZero();
  if (watched[2].revents != 0) terminal_keys_->collect_arrived();
  return true;
}

void StdioConsole::write_diagnostic(std::string_view line) { write_standard_error(line); }

int StdioConsole::finish(int status) {
  if (output_is_terminal_) {
    // The shell's prompt that follows starts on a line of its own.
    if (!at_line_start_) output_.put("\n");
    output_.put(end_title_);
  }
  int failure = output_.flush_at_end();
  write_on_signal("");
  write_on_continue("");
  raw_mode_.reset();
  if (output_.failure() != 0) {
    // The report of the failure went to the output that failed: say it here.
    write_standard_error(std::string(kProgramName) + ": " + std::strerror(output_.failure()) +
                         "\n");
  }
  if (status == 0 && failure != 0) return exit_status_for_error(os_error_number(failure));
  return status;
}

}  // namespace varnek
