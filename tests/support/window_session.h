#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "support/x_client.h"

namespace varnek::support {

/// The console window program run on an X server, with a client there that
/// drives it as a user would.
class WindowSession {
 public:
  using Clock = std::chrono::steady_clock;

  /// Starts `program` with the arguments `args` in the directory `cwd` on the X
  /// server `display`.
  WindowSession(const std::string& program, const std::filesystem::path& cwd,
                const std::string& display, std::vector<std::string> args = {})
      : x_(display) {
    pid_ = fork();
    if (pid_ == 0) {
      int out = open((io_.path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open((io_.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int in = open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || in < 0 || chdir(cwd.c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      std::string display_variable = "DISPLAY=" + display;
      char* envp[] = {display_variable.data(), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execve(program.c_str(), argv.data(), envp);
      _exit(127);
    }
  }

  ~WindowSession() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  XClient& x() { return x_; }

  /// Waits for the program's window and gives it the focus; false when it does
  /// not appear.
  bool wait_for_window() {
    window_ = x_.wait_for_window([this](Window w) { return x_.window_class(w) == "Varnek"; });
    if (window_ != 0) x_.focus(window_);
    return window_ != 0;
  }

  Window window() const { return window_; }

  std::string title() { return x_.title(window_); }

  /// Waits until the window's title is `title`; false when it is not in time.
  bool wait_for_title(const std::string& title) {
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (x_.title(window_) != title) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  /// The window's whole text, taken as a user would: Ctrl+A selects it all,
  /// which makes it the primary selection. Nothing when the program does not
  /// answer. While the dialogue runs, Ctrl+A also types its control byte, which
  /// the line reader ignores.
  std::optional<std::string> text() {
    // Owning the selection first tells a fresh selection from an old one.
    x_.own_selection("PRIMARY");
    x_.key(XK_a, true);
    if (!x_.wait_for_other_owner("PRIMARY")) return std::nullopt;
    return x_.selection("PRIMARY");
  }

  /// Waits until the window's text ends with `end` and returns the text; the
  /// last text seen when it does not in time.
  std::string wait_for_text_end(const std::string& end) {
    auto deadline = Clock::now() + std::chrono::seconds(20);
    std::string last;
    for (;;) {
      if (std::optional<std::string> now = text()) last = *now;
      if (last.ends_with(end) || Clock::now() >= deadline) return last;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  /// Waits for the program to end; its exit status, or -1 when it ended
  /// otherwise; nothing when it still runs after `timeout`.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    while (!status_) {
      int wait_status = 0;
      if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
        status_ = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
        break;
      }
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status_;
  }

  /// What the program wrote to its standard output and error.
  std::string output() const { return read_file(io_.path() / "stdout"); }
  std::string errors() const { return read_file(io_.path() / "stderr"); }

 private:
  TempDir io_;
  XClient x_;
  pid_t pid_ = -1;
  Window window_ = 0;
  std::optional<int> status_;
};

}  // namespace varnek::support
