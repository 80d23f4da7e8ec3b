#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "answers/socket_wait.h"
#include "console/console.h"
#include "console/key_source.h"
#include "terminal/output_buffer.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_keys.h"

namespace varnek {

/// The console on the process's standard input and output.
///
/// When standard input is a terminal, the terminal is in raw mode while the
/// object lives and typed keys are read as TerminalKeys describes; otherwise
/// the input is read as BatchKeys describes. Either way lines are read with the
/// console's editing rules, up to line_limit() bytes, and echoed
/// (read_typed_line), so that the output is the console text, echo included.
///
/// When standard output is a terminal, its title names `program_path` while the
/// program runs (again after a stop) and shows it inactive from finish on (or
/// when a signal ends the program); otherwise no escape sequence is written.
///
/// Output is collected in blocks and written before every read, before every
/// wait for a database and at finish. The break key, noticed at any write or
/// read or during such a wait, and a closed output end the program in the
/// orderly way (RUN_ExitZero).
class StdioConsole : public Console, public SocketWait {
 public:
  explicit StdioConsole(std::string_view program_path);
  ~StdioConsole() override;

  void write(std::string_view text) override;
  bool read_line(std::string& line) override;
  /// Writes `line` to standard error.
  void write_diagnostic(std::string_view line) override;

  /// Writes out the output, then waits until `fd` is ready for `events` or
  /// `timeout_ms` has passed, keeping the keys typed meanwhile. Always returns
  /// true: the break key ends the program.
  bool until_ready(int fd, short events, int timeout_ms) override;

  /// Ends the console as the program ends with `status`: writes out the output,
  /// shows the inactive title and puts the terminal back. When the output could
  /// not be written, standard error gets a line with the program's name and the
  /// system's reason. Returns the exit status: `status`, or the status of a failed
  /// system call when the output could not be written out and `status` was 0.
  int finish(int status);

 private:
  OutputBuffer output_;
  std::optional<RawMode> raw_mode_;
  TerminalKeys* terminal_keys_ = nullptr;  // the keys when the input is a terminal
  std::unique_ptr<KeySource> keys_;
  bool output_is_terminal_ = false;
  bool at_line_start_ = true;  // the console text is empty or ends in a line feed
  std::string end_title_;
};

}  // namespace varnek
