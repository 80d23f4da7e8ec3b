#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace varnek::support {

/// The test server's main process: tests/postgres/hung_test.sh names it in
/// VARNEK_TEST_SERVER_PID. 0 when it is not set.
inline pid_t test_server_pid() {
  const char* value = std::getenv("VARNEK_TEST_SERVER_PID");
  return value != nullptr ? static_cast<pid_t>(std::atol(value)) : 0;
}

/// The processes whose parent is `parent`, from /proc.
inline std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold blanks and parentheses.
    std::size_t after_name = line.rfind(')');
    if (after_name == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(line.c_str() + after_name + 1, " %c %ld", &state, &ppid) == 2 &&
        ppid == parent) {
      children.push_back(static_cast<pid_t>(std::atol(entry.path().filename().c_str())));
    }
  }
  return children;
}

/// The test server with all its processes stopped (SIGSTOP) while the object
/// lives, as a server that hangs: connections and bytes are taken by the
/// system, but nothing answers. They go on (SIGCONT) when it goes.
class StoppedServer {
 public:
  StoppedServer() {
    pid_t main = test_server_pid();
    if (main <= 0 || kill(main, SIGSTOP) != 0) return;
    // The main process first: stopped, it starts no more.
    stopped_.push_back(main);
    for (pid_t child : children_of(main)) {
      if (kill(child, SIGSTOP) == 0) stopped_.push_back(child);
    }
  }
  ~StoppedServer() {
    for (pid_t pid : stopped_) kill(pid, SIGCONT);
  }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;

  /// True iff the server's processes were stopped.
  bool ok() const { return !stopped_.empty(); }

 private:
  std::vector<pid_t> stopped_;
};

}  // namespace varnek::support
