/*
 * Connects the line reader and database waits to a ConsoleWindow. Each entry point first lets the
 * window handle its events, then checks for the break key and ends the program if it was pressed,
 * so a break is noticed during output, input and waits alike.
 */
#include "window/window_console.h"

#include <optional>

#include "console/line_reader.h"
#include "console/orderly_exit.h"
#include "frontend_shared/standard_error.h"

namespace varnek {

void WindowConsole::write(std::string_view text) {
  window_.process_pending();
  end_if_broken();
  window_.write(text);
}

bool WindowConsole::read_line(std::string& line) {
  return read_typed_line(*this, *this, line, Erase::kCharacter, line_limit());
}

void WindowConsole::write_diagnostic(std::string_view line) {
  write(line);
  write_standard_error(line);
}

bool WindowConsole::until_ready(int fd, short events, int timeout_ms) {
  bool waited = window_.wait_ready(fd, events, timeout_ms);
  end_if_broken();
  return waited;
}

int WindowConsole::finish(int status) {
  window_.run_until_closed();
  return status;
}

// Loops until a byte is queued; each pass waits for one window event, checks for a break, then
// tries the queue again.
Key WindowConsole::next_key() {
  for (;;) {
    if (std::optional<unsigned char> byte = window_.type_ahead().pop()) return *byte;
    // The window cannot be closed while the program runs; should it go all the
    // same, no key will ever come.
    if (!window_.shown()) return kInputEnded;
    window_.wait_event();
    end_if_broken();
  }
}

void WindowConsole::end_if_broken() const {
  if (window_.broken()) RUN_ExitZero();
}

}  // namespace varnek
