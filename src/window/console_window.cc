#include "window/console_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_utf8.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "console/line_reader.h"
#include "frontend_shared/title.h"
#include "window/console_text.h"
#include "window/key_action.h"
// Last: the X headers define macros that other headers would trip over.
#include <FL/x.H>

namespace varnek {
namespace {

// The size the window opens with; the system places it.
constexpr int kWidth = 800;
constexpr int kHeight = 480;

constexpr const char* kActiveWarning = "Program is active. Use Ctrl+Break to terminate it.";

}  // namespace

// The text area: shows the console text and takes every key press.
class ConsoleWindow::Pane : public Fl_Text_Display, public ConsoleTextArea {
 public:
  Pane(int width, int height, ConsoleWindow& owner)
      : Fl_Text_Display(0, 0, width, height), owner_(owner) {
    buffer(&text_);
    // The text area keeps the focus: clicking a scroll bar must not take it.
    mVScrollBar->clear_visible_focus();
    mHScrollBar->clear_visible_focus();
    show_cursor();
  }
  // The display lets go of its buffer before the buffer goes.
  ~Pane() override { buffer(nullptr); }

  int handle(int event) override {
    switch (event) {
      case FL_KEYBOARD:
        return handle_key();
      case FL_FOCUS:
      case FL_UNFOCUS:
        Fl_Text_Display::handle(event);
        return 1;
      case FL_PASTE:
      case FL_DND_ENTER:
      case FL_DND_DRAG:
      case FL_DND_RELEASE:
        return 0;  // nothing is pasted or dropped into the console
      default:
        return Fl_Text_Display::handle(event);
    }
  }

  std::size_t length() const override { return static_cast<std::size_t>(text_.length()); }
  void drop_front(std::size_t count) override { text_.remove(0, static_cast<int>(count)); }
  void append(std::string_view bytes) override {
    // The buffer takes C strings: a zero byte, which no one could see, is left out.
    std::string piece;
    piece.reserve(bytes.size());
    for (char byte : bytes) {
      if (byte != '\0') piece.push_back(byte);
    }
    text_.append(piece.c_str());
  }
  void erase_last() override {
    // A typed character is erased whole: all the bytes of its UTF-8 sequence.
    int end = text_.length();
    int tail_start = std::max(end - 4, 0);
    char* tail = text_.text_range(tail_start, end);
    int size = static_cast<int>(last_character_size(tail));
    std::free(tail);
    if (size > 0) text_.remove(end - size, end);
  }
  void beep() override { fl_beep(); }

  void scroll_to_end() {
    insert_position(text_.length());
    show_insert_position();
  }

 private:
  int handle_key();

  // Queues the typed text character by character, each whole or not at all.
  void queue_characters(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t size = static_cast<std::size_t>(fl_utf8len1(text[at]));
      owner_.type_ahead_.push(text.substr(at, size));
      at += size;
    }
  }

  void copy_selection() {
    if (!text_.selected()) return;
    char* selection = text_.selection_text();
    Fl::copy(selection, static_cast<int>(std::strlen(selection)), 1);
    std::free(selection);
  }

  ConsoleWindow& owner_;
  Fl_Text_Buffer text_;
};

// The top-level window around the text area.
class ConsoleWindow::Frame : public Fl_Double_Window {
 public:
  Frame(int width, int height, ConsoleWindow& owner)
      : Fl_Double_Window(width, height), owner_(owner) {
    owner.pane_ = new Pane(width, height, owner);
    end();
    resizable(owner.pane_);
    xclass("varnek");
    callback(on_close, &owner);
  }

  int handle(int event) override {
    // A key that reaches the window itself arrived while the text area had lost
    // the focus: it is still the console's.
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::focus() != owner_.pane_) {
      owner_.pane_->take_focus();
      return owner_.pane_->handle(FL_KEYBOARD);
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  static void on_close(Fl_Widget*, void* data) {
    // Escape never comes here: the text area takes every key.
    if (Fl::event() == FL_CLOSE) static_cast<ConsoleWindow*>(data)->request_close();
  }

  ConsoleWindow& owner_;
};

int ConsoleWindow::Pane::handle_key() {
  PressedKey press;
  press.key = Fl::event_key();
  press.ctrl = Fl::event_ctrl() != 0;
  press.shift = Fl::event_shift() != 0;
  press.text = std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
  KeyAction action = key_action(press, owner_.state_, text_.selected());
  if (action.types) queue_characters(press.text);
  switch (action.kind) {
    case KeyAction::kBreak:
      owner_.state_ = WindowState::kBroken;
      break;
    case KeyAction::kCloseWindow:
      owner_.frame_->hide();
      break;
    case KeyAction::kCopy:
      copy_selection();
      break;
    case KeyAction::kRefused:
      break;
    case KeyAction::kTextArea:
      Fl_Text_Display::handle(FL_KEYBOARD);
      break;
  }
  // Every key is the console's: none may reach the window as a shortcut.
  return 1;
}

bool ConsoleWindow::open_display(std::string& error) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    error = std::string("cannot open the display \"") + XDisplayName(nullptr) + "\"";
    return false;
  }
  fl_open_display(display);
  return true;
}

ConsoleWindow::ConsoleWindow(std::string_view program_path) : program_path_(program_path) {
  // The warning box's one button.
  fl_close = fl_ok;
  frame_ = std::make_unique<Frame>(kWidth, kHeight, *this);
  frame_->copy_label(running_title(program_path_).c_str());
  frame_->show();
  pane_->take_focus();
}

ConsoleWindow::~ConsoleWindow() = default;

void ConsoleWindow::process_pending() { Fl::check(); }

void ConsoleWindow::wait_event() { Fl::wait(); }

bool ConsoleWindow::wait_ready(int fd, short events, int timeout_ms) {
  bool ready = false;
  int when = ((events & POLLIN) != 0 ? FL_READ : 0) | ((events & POLLOUT) != 0 ? FL_WRITE : 0);
  Fl::add_fd(
      fd, when, [](FL_SOCKET, void* flag) { *static_cast<bool*>(flag) = true; }, &ready);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (ready || broken() || !shown()) break;
    std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
    if (left.count() <= 0) break;
    Fl::wait(left.count());
  }
  Fl::remove_fd(fd, when);
  return !broken() && shown();
}

void ConsoleWindow::use_fixed_width_font() {
  pane_->textfont(FL_COURIER);
  pane_->redraw();
}

void ConsoleWindow::write(std::string_view text) {
  write_console_text(*pane_, text);
  pane_->scroll_to_end();
}

TypeAhead& ConsoleWindow::type_ahead() { return type_ahead_; }

bool ConsoleWindow::broken() const { return state_ == WindowState::kBroken; }

bool ConsoleWindow::shown() const { return frame_->shown() != 0; }

void ConsoleWindow::run_until_closed() {
  state_ = WindowState::kEnded;
  frame_->copy_label(inactive_title(program_path_).c_str());
  while (frame_->shown()) Fl::wait();
}

void ConsoleWindow::request_close() {
  if (state_ != WindowState::kRunning) {
    frame_->hide();
    return;
  }
  // A second request while the box is up adds no second box.
  if (warning_open_) return;
  warning_open_ = true;
  fl_message_title("Warning");
  fl_message("%s", kActiveWarning);
  warning_open_ = false;
}

}  // namespace varnek
