#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window/type_ahead.h"
#include "window/window_state.h"

namespace varnek {

/// The program's console window: a resizable top-level window whose client area
/// is one read-only text area, with both scroll bars and the keyboard focus.
///
/// Window events are handled only inside the calls below, never behind the
/// program's back. While they are handled, a typed character goes to the
/// type-ahead queue, the break key marks the window broken, the close button
/// shows a warning while the program runs and closes the window afterwards, and
/// Escape closes it once the program has ended. Copying a selection works;
/// cutting, pasting, clearing and undoing are refused. See key_action.
class ConsoleWindow {
 public:
  /// Opens the connection to the display named by the environment. Returns
  /// false, with the reason in `error`, when there is none to open.
  static bool open_display(std::string& error);

  /// Creates and shows the window, titled with `program_path` cut to 79 bytes.
  /// REQUIRES: open_display succeeded.
  explicit ConsoleWindow(std::string_view program_path);
  ~ConsoleWindow();
  ConsoleWindow(const ConsoleWindow&) = delete;
  ConsoleWindow& operator=(const ConsoleWindow&) = delete;

  /// Handles the pending window events without waiting.
  void process_pending();

  /// Waits for the next window event and handles it, with any that follow it at once.
  void wait_event();

  /// Handles window events until `fd` is ready for `events` (POLLIN, POLLOUT or
  /// both) or `timeout_ms` has passed (true), or the break key has been
  /// pressed or the window has gone (false).
  bool wait_ready(int fd, short events, int timeout_ms);

  /// Shows the text in a fixed-width font, so that columns of rows line up.
  void use_fixed_width_font();

  /// Writes `text` at the end of the window's text (write_console_text) and
  /// scrolls to it.
  void write(std::string_view text);

  /// The characters typed while the program runs.
  TypeAhead& type_ahead();

  /// True iff the break key has been pressed.
  bool broken() const;

  /// True iff the window is still open.
  bool shown() const;

  /// The end of the program: the window turns inactive ("[Inactive " + path + "]")
  /// and handles events until the user closes it.
  void run_until_closed();

 private:
  class Pane;
  class Frame;

  /// The close button: a warning while the program runs; closing afterwards.
  void request_close();

  WindowState state_ = WindowState::kRunning;
  TypeAhead type_ahead_;
  std::string program_path_;
  std::unique_ptr<Frame> frame_;
  Pane* pane_ = nullptr;  // owned by frame_
  bool warning_open_ = false;
};

}  // namespace varnek
