#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/kb_fixture.h"

namespace varnek::support {

/// What a run of the program gave: its standard output and exit status.
struct RunResult {
  std::string output;
  int status = -1;  // the exit status, or -1 when the program did not exit normally
};

/// Runs `program` in the directory `cwd` with `input` as its standard input
/// and an environment of `env` ("NAME=value" entries). `in_child`, when given,
/// runs in the new process just before the program starts (to lower a limit or
/// give up privileges); it may end that process with _exit.
inline RunResult run_program(const std::string& program, const std::filesystem::path& cwd,
                             const std::string& input, std::vector<std::string> env = {},
                             const std::function<void()>& in_child = {}) {
  TempDir io;
  std::filesystem::path in_file = io.write("stdin", input);
  std::filesystem::path out_file = io.path() / "stdout";
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(in_file.c_str(), O_RDONLY);
    int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    if (in_child) in_child();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  RunResult result;
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  std::ifstream out(out_file, std::ios::binary);
  result.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  return result;
}

/// Runs the built `varnek` binary; see run_program.
inline RunResult run_varnek(const std::filesystem::path& cwd, const std::string& input,
                            std::vector<std::string> env = {},
                            const std::function<void()>& in_child = {}) {
  return run_program(VARNEK_BINARY, cwd, input, std::move(env), in_child);
}

/// The content of a file.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace varnek::support
