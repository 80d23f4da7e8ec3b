// Ctrl+C or SIGTERM before varnek-web listens: while the fact file loads, or
// while the program is held at the start-up transcript before it listens. The
// program ends with the status of the way it was leaving anyway, and nothing
// touches what main has left behind (under AddressSanitizer, with stack use
// after return watched for, any such access is reported on standard error).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using namespace std::chrono_literals;

// The sample's facts and then `tables` more tables with a column each: a
// fact file that takes a while to load.
std::string large_fact_file(int tables) {
  std::string facts = support::read_file(support::sample_fact_file());
  for (int t = 0; t < tables; ++t) {
    std::string name = "\"big" + std::to_string(t) + "\"";
    facts += "table(" + name + ")\ncolumn(" + name + ",\"c\")\n";
  }
  return facts;
}

// A pipe whose buffer is full: a program writing into it waits until the
// test reads.
struct FullPipe {
  int read_end = -1;
  int write_end = -1;
  FullPipe() {
    int ends[2];
    if (pipe(ends) != 0) return;
    read_end = ends[0];
    write_end = ends[1];
    fcntl(write_end, F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(write_end, block.data(), block.size()) > 0) {
    }
    fcntl(write_end, F_SETFL, 0);
  }
  ~FullPipe() {
    if (read_end >= 0) close(read_end);
    if (write_end >= 0) close(write_end);
  }
  // Reads until the writer has closed its end or `limit` has passed; true on
  // the end of the data.
  bool drain(std::chrono::seconds limit) const {
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{read_end, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      ssize_t n = read(read_end, buffer, sizeof buffer);
      if (n == 0) return true;
      if (n < 0) return false;
    }
    return false;
  }
};

// Waits up to ten seconds until the process `pid` blocks SIGTERM, which
// varnek-web does before it reads its fact file; false if it does not.
bool wait_until_sigterm_is_blocked(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string status = support::read_file(path);
    std::size_t at = status.find("SigBlk:");
    if (at != std::string::npos) {
      unsigned long long blocked = std::stoull(status.substr(at + 7), nullptr, 16);
      if (blocked & (1ULL << (SIGTERM - 1))) return true;
    }
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

struct Ending {
  int status = -1;  // the exit status, 128 + the signal, or -1 when it did not end
  std::string errors;
};

// Runs varnek-web on `facts` with its standard output held full, sends
// SIGTERM `delay` after it has blocked that signal, lets the output flow a little later and waits
// for the end.
Ending stop_before_listening(const std::string& facts, std::chrono::milliseconds delay) {
  support::TempDir dir;
  dir.write("varnek.dba", facts);
  std::string err_file = (dir.path() / "stderr").string();
  FullPipe out;
  pid_t pid = fork();
  if (pid == 0) {
    int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    dup2(out.write_end, 1);
    dup2(err, 2);
    close(out.read_end);
    char program[] = VARNEK_WEB_BINARY;
    char listen[] = "--listen";
    char address[] = "127.0.0.1:0";
    char* argv[] = {program, listen, address, nullptr};
    char asan[] = "ASAN_OPTIONS=detect_stack_use_after_return=1";
    char* envp[] = {asan, nullptr};
    execve(program, argv, envp);
    _exit(127);
  }
  close(out.write_end);
  out.write_end = -1;
  EXPECT_TRUE(wait_until_sigterm_is_blocked(pid));
  std::this_thread::sleep_for(delay);
  kill(pid, SIGTERM);
  // The stop is in hand (and, before the fix, spinning on main's locals)
  // before main goes on and returns.
  std::this_thread::sleep_for(200ms);
  Ending ending;
  if (!out.drain(std::chrono::seconds(120))) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A report may still be written while the process ends: it is in the file
  // once the process has gone.
  ending.errors = support::read_file(err_file);
  return ending;
}

constexpr int kVarneksStatus = -1;

// The exit status of varnek on `facts` without input.
int varneks_status(const std::string& facts) {
  support::TempDir dir;
  dir.write("varnek.dba", facts);
  return support::run_varnek(dir.path(), "").status;
}

TEST(WebStopTest, ASignalBeforeListeningEndsTheProgramThere) {
  const struct {
    const char* name;
    std::string facts;
    std::chrono::milliseconds delay;
    int status;        // or kVarneksStatus: what varnek gives on the same fact file
    const char* says;  // on standard error, or "" for nothing
  } kCases[] = {
      {"while a large fact file loads", large_fact_file(200000), 20ms, 0, ""},
      {"at the transcript", large_fact_file(0), 100ms, 0, ""},
      {"a self-test that fails", "table(\"shops\")\n", 100ms, 0,
       "varnek-web: the self-test failed; not starting\n"},
      {"a fact file that does not load", "question(\"Which\"\n", 100ms, kVarneksStatus, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Ending ending = stop_before_listening(c.facts, c.delay);
    EXPECT_EQ(ending.status, c.status == kVarneksStatus ? varneks_status(c.facts) : c.status);
    EXPECT_EQ(ending.errors, c.says);
  }
}

}  // namespace
}  // namespace varnek
