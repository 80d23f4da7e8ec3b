#pragma once

#include <string>
#include <string_view>

#include "answers/socket_wait.h"
#include "console/console.h"
#include "console/key_source.h"
#include "window/console_window.h"

namespace varnek {

/// The console shown in a ConsoleWindow. A write first handles the window's
/// pending events, then adds the text to the window; a line is read from the
/// type-ahead queue with the console's editing rules, up to line_limit() bytes
/// (read_typed_line), handling
/// events while the queue is empty, and echoed into the window. A wait for a
/// database handles events too. The break key, noticed in any of them, ends the
/// program in the orderly way (RUN_ExitZero).
class WindowConsole : public Console, public SocketWait, private KeySource {
 public:
  explicit WindowConsole(ConsoleWindow& window) : window_(window) {}

  void write(std::string_view text) override;
  bool read_line(std::string& line) override;
  bool until_ready(int fd, short events, int timeout_ms) override;
  /// Shows `line` in the window after the text so far, where the user reads it,
  /// and writes it to standard error too.
  void write_diagnostic(std::string_view line) override;

  /// Ends the console as the program ends with `status`: the window turns
  /// inactive and stays until the user closes it. Returns `status`.
  int finish(int status);

 private:
  Key next_key() override;
  void end_if_broken() const;

  ConsoleWindow& window_;
};

}  // namespace varnek
