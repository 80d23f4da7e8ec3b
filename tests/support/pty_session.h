#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace varnek::support {

/// A program run in a pseudo-terminal, as a user at a terminal runs it: the
/// terminal is its standard input, output and error and its controlling terminal.
/// The test types keys into the terminal and reads what the program shows.
class PtySession {
 public:
  using Clock = std::chrono::steady_clock;

  /// Starts `program` with the arguments `args` in the directory `cwd`. The
  /// terminal starts with `settings`, or with the system's defaults for a new
  /// terminal when null. `typed_ahead` is typed before the program starts: it
  /// waits in the terminal.
  PtySession(const std::string& program, const std::filesystem::path& cwd,
             const termios* settings = nullptr, std::vector<std::string> args = {},
             std::string_view typed_ahead = {}) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, settings, &size) != 0) return;
    tcgetattr(slave_, &initial_);
    if (!type_ahead(typed_ahead)) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) dup2(slave_, fd);
      if (slave_ > 2) close(slave_);
      if (chdir(cwd.c_str()) != 0) _exit(126);
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execve(program.c_str(), argv.data(), environ);
      _exit(127);
    }
  }

  ~PtySession() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  /// True iff the terminal was made and the program started.
  bool ok() const { return pid_ > 0; }

  /// Types `keys` at the terminal.
  void type(std::string_view keys) {
    [[maybe_unused]] ssize_t written = write(master_, keys.data(), keys.size());
  }

  /// Sends `signal_number` to the program.
  void send(int signal_number) const { kill(pid_, signal_number); }

  /// Reads what the program shows until `text` appears after byte `from` of
  /// the output. Returns false when it does not within `timeout`.
  bool wait_for(std::string_view text, std::size_t from = 0,
                std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() >= deadline) return false;
      read_output(20);
    }
    return true;
  }

  /// Waits for the program to end and reads everything it showed. Returns its
  /// wait status (as waitpid gives it), or nothing when it has not ended within
  /// `timeout`.
  std::optional<int> wait_end(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    while (!status_ && Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else {
        read_output(20);
      }
    }
    while (read_output(0)) {
    }
    return status_;
  }

  /// Waits until the program has stopped (by SIGTSTP, say). Returns false when it
  /// has not within `timeout`.
  bool wait_stopped(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      int status = 0;
      pid_t got = waitpid(pid_, &status, WNOHANG | WUNTRACED);
      if (got == pid_ && WIFSTOPPED(status)) return true;
      if (got == pid_) {
        status_ = status;
        return false;
      }
      read_output(20);
    }
    return false;
  }

  /// Puts `settings` on the terminal, as a shell does while the program is stopped.
  void set_settings(const termios& settings) { tcsetattr(slave_, TCSANOW, &settings); }

  /// The terminal's settings before the program started.
  const termios& initial_settings() const { return initial_; }

  /// The terminal's settings now.
  termios settings() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }

  /// Everything the program has shown so far.
  const std::string& output() const { return output_; }

 private:
  // Types `keys` and waits until the terminal holds them for its reader: the
  // system passes typed bytes on to that side a little later. True iff they
  // all arrived within a few seconds.
  bool type_ahead(std::string_view keys) {
    if (keys.empty()) return true;
    type(keys);
    auto deadline = Clock::now() + std::chrono::seconds(5);
    int waiting = 0;
    while (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting < static_cast<int>(keys.size())) {
      if (Clock::now() >= deadline) return false;
      poll(nullptr, 0, 1);
    }
    return true;
  }

  // Reads what has arrived, waiting up to `timeout_ms` for it. True iff
  // anything was read.
  bool read_output(int timeout_ms) {
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, timeout_ms) <= 0) return false;
    char block[4096];
    ssize_t count = read(master_, block, sizeof block);
    if (count <= 0) return false;
    output_.append(block, static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;  // kept open, so that the terminal outlives the program
  pid_t pid_ = -1;
  termios initial_{};
  std::optional<int> status_;
  std::string output_;
};

/// True iff the settings `a` and `b` agree in every flag and control character.
inline bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

/// `text` as the terminal shows it: each line feed also returns to the line's start.
inline std::string shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace varnek::support
