#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/png.h"

namespace varnek::support {

/// A client of an X server that acts as a user and a window manager would: finds
/// top-level windows, reads their titles, gives them the focus, types keys and
/// clicks through the XTest extension, asks windows to close, reads selections
/// and takes screenshots.
class XClient {
 public:
  using Clock = std::chrono::steady_clock;

  explicit XClient(const std::string& display_name) {
    // Windows come and go while the client looks at them: a request about one
    // that has just gone fails, and the call that made it says so, instead of
    // the default handler ending the test process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display_ = XOpenDisplay(display_name.c_str());
    if (display_ == nullptr) return;
    root_ = DefaultRootWindow(display_);
    // A window of our own, never shown, to receive selections.
    own_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
  }
  ~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool ok() const { return display_ != nullptr; }

  /// The mapped top-level windows for which `match` holds.
  std::vector<Window> windows(const std::function<bool(Window)>& match) {
    std::vector<Window> found;
    Window root_return, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root_, &root_return, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (children[i] == own_ || !XGetWindowAttributes(display_, children[i], &attributes))
        continue;
      if (attributes.map_state == IsViewable && match(children[i])) found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  /// Waits for a mapped top-level window for which `match` holds; 0 when none
  /// comes within `timeout`.
  Window wait_for_window(const std::function<bool(Window)>& match,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
      std::vector<Window> found = windows(match);
      if (!found.empty()) return found.front();
      if (Clock::now() >= deadline) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  /// Waits until no mapped top-level window matches; false when one still does
  /// after `timeout`.
  bool wait_for_no_window(const std::function<bool(Window)>& match,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    while (!windows(match).empty()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  /// The window's title (its UTF-8 name, else its plain name); "" when it has none.
  std::string title(Window window) {
    std::optional<std::string> name = property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    if (!name) name = property(window, XA_WM_NAME, XA_STRING);
    return name.value_or("");
  }

  /// The class part of the window's WM_CLASS; "" when it has none.
  std::string window_class(Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint)) return "";
    std::string result = hint.res_class != nullptr ? hint.res_class : "";
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return result;
  }

  /// Gives `window` the keyboard focus, as a window manager does on a click.
  void focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }

  /// Presses and releases the key of `keysym` with the modifiers held: Ctrl when
  /// `ctrl`, and Shift when the keyboard needs it for the symbol.
  void key(KeySym keysym, bool ctrl = false) {
    KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;
    bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym &&
                 XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
    KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    KeyCode shift_key = XKeysymToKeycode(display_, XK_Shift_L);
    if (ctrl) XTestFakeKeyEvent(display_, control, True, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shift_key, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shift_key, False, CurrentTime);
    if (ctrl) XTestFakeKeyEvent(display_, control, False, CurrentTime);
    XSync(display_, False);
  }

  /// Presses and releases a key that sends `keysym`, a symbol the keyboard may
  /// lack (a letter of another language): it is first given a keycode that sends
  /// nothing yet. Returns false when there is none to give.
  bool key_for_symbol(KeySym keysym) {
    KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) {
      int low = 0, high = 0, per_code = 0;
      XDisplayKeycodes(display_, &low, &high);
      KeySym* map = XGetKeyboardMapping(display_, low, high - low + 1, &per_code);
      for (int c = high; c >= low && code == 0; --c) {
        bool empty = true;
        for (int i = 0; i < per_code; ++i)
          empty = empty && map[(c - low) * per_code + i] == NoSymbol;
        if (empty) code = static_cast<KeyCode>(c);
      }
      XFree(map);
      if (code == 0) return false;
      XChangeKeyboardMapping(display_, code, 1, &keysym, 1);
      XSync(display_, False);
      // Clients learn of the change by an event; give them time to take it.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    return true;
  }

  /// Types `text` key by key: printable ASCII, and \r Enter, \b Backspace, \t Tab
  /// and \x1b Escape.
  void type(std::string_view text) {
    for (char c : text) {
      switch (c) {
        case '\r':
          key(XK_Return);
          break;
        case '\b':
          key(XK_BackSpace);
          break;
        case '\t':
          key(XK_Tab);
          break;
        case '\x1b':
          key(XK_Escape);
          break;
        default:
          key(static_cast<KeySym>(static_cast<unsigned char>(c)));
          break;
      }
    }
  }

  /// Clicks the first mouse button at (`x`, `y`) inside `window`.
  void click(Window window, int x, int y) {
    Window child;
    int root_x = 0, root_y = 0;
    XTranslateCoordinates(display_, window, root_, x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }

  /// Asks `window` to close, as a window manager's close button does.
  void request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

  /// The text of the selection `name` ("PRIMARY" or "CLIPBOARD") as its owner
  /// gives it; nothing when there is no owner or it does not answer in time.
  std::optional<std::string> selection(
      const char* name, std::chrono::milliseconds timeout = std::chrono::seconds(2)) {
    Atom selection = atom(name);
    Atom target = atom("UTF8_STRING");
    Atom into = atom("VARNEK_TEST_SELECTION");
    XDeleteProperty(display_, own_, into);
    XConvertSelection(display_, selection, target, into, own_, CurrentTime);
    XFlush(display_);
    auto deadline = Clock::now() + timeout;
    XEvent event;
    for (;;) {
      while (XCheckTypedWindowEvent(display_, own_, SelectionNotify, &event)) {
        if (event.xselection.property == None) return std::nullopt;
        return property(own_, into, AnyPropertyType);
      }
      if (Clock::now() >= deadline) return std::nullopt;
      pollfd ready{ConnectionNumber(display_), POLLIN, 0};
      poll(&ready, 1, 20);
    }
  }

  /// Makes this client the owner of the selection `name`, so that a later change
  /// of owner shows that another client took it.
  void own_selection(const char* name) {
    XSetSelectionOwner(display_, atom(name), own_, CurrentTime);
    XSync(display_, False);
  }

  /// Waits until another client owns the selection `name`; false when none
  /// takes it within `timeout`.
  bool wait_for_other_owner(const char* name,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
      Window owner = XGetSelectionOwner(display_, atom(name));
      if (owner != None && owner != own_) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  /// Takes a picture of the screen and writes it to `path` as PNG; false when it
  /// cannot.
  bool screenshot(const std::filesystem::path& path) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root_, &attributes);
    XImage* image =
        XGetImage(display_, root_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(attributes.width) * attributes.height * 3);
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        unsigned long pixel = XGetPixel(image, x, y);
        rgb += static_cast<char>((pixel & image->red_mask) >> 16);
        rgb += static_cast<char>((pixel & image->green_mask) >> 8);
        rgb += static_cast<char>(pixel & image->blue_mask);
      }
    }
    XDestroyImage(image);
    std::filesystem::create_directories(path.parent_path());
    return write_png(path, attributes.width, attributes.height, rgb);
  }

  Atom atom(const char* name) { return XInternAtom(display_, name, False); }

 private:
  std::optional<std::string> property(Window window, Atom name, Atom type) {
    Atom actual_type;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, name, 0, 1 << 24, False, type, &actual_type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr) {
      return std::nullopt;
    }
    std::string value(reinterpret_cast<char*>(data), items * (format / 8));
    XFree(data);
    if (actual_type == None) return std::nullopt;
    return value;
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  Window own_ = 0;
};

}  // namespace varnek::support
