#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace varnek::support {

/// The built varnek-web running in a folder of its own on a free loopback
/// port, with the sample fact file unless the folder is given one. Killed
/// when the object goes, if it still runs.
class WebServer {
 public:
  /// Starts the program with `args` (after "--listen 127.0.0.1:0") and waits
  /// up to ten seconds for the line that says where it listens.
  explicit WebServer(std::vector<std::string> args = {}, std::string facts = sample_facts()) {
    dir_.write("varnek.dba", facts);
    int err[2];
    if (pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      std::string out = (dir_.path() / "stdout").string();
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      dup2(err[1], 2);
      close(err[0]);
      std::vector<std::string> argv = {VARNEK_WEB_BINARY, "--listen", "127.0.0.1:0"};
      argv.insert(argv.end(), args.begin(), args.end());
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
    close(err[1]);
    err_fd_ = err[0];
    read_until_listening();
  }

  ~WebServer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_fd_ >= 0) close(err_fd_);
  }

  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  /// Its process.
  pid_t pid() const { return pid_; }
  /// The port it listens on, or 0 when it did not say.
  int port() const { return port_; }
  /// What it wrote on standard error so far.
  const std::string& errors() const { return errors_; }
  /// Its standard output so far.
  std::string output() const { return read_file(dir_.path() / "stdout"); }

  /// Sends `signal_number` and waits up to `seconds` for the end. Returns the
  /// exit status, 128 + the signal when a signal ended it, or -1 on time-out.
  int stop(int signal_number = SIGTERM, int seconds = 10) {
    kill(pid_, signal_number);
    return wait(seconds);
  }

  /// Waits up to `seconds` for the program to end by itself; as stop().
  int wait(int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        drain_errors(0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  static std::string sample_facts() { return read_file(sample_fact_file()); }

 private:
  // Reads what is on standard error, waiting up to `timeout_ms` for it.
  bool drain_errors(int timeout_ms) {
    pollfd p{err_fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(err_fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    errors_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  // True iff the program has ended; it stays to be waited for.
  bool has_ended() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid != 0;
  }

  void read_until_listening() {
    const std::string kSign = "listening on http://127.0.0.1:";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::size_t at = errors_.find(kSign);
      if (at != std::string::npos && errors_.find("/\n", at) != std::string::npos) {
        port_ = std::stoi(errors_.substr(at + kSign.size()));
        return;
      }
      if (!drain_errors(100) && has_ended()) return;
    }
  }

  TempDir dir_;
  pid_t pid_ = -1;
  int err_fd_ = -1;
  int port_ = 0;
  std::string errors_;
};

}  // namespace varnek::support
