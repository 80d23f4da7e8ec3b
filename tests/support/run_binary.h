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
#include "support/temp_dir.h"

namespace varnek::support {

/// The content of a file.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// What a run of the program gave: its standard output and error and exit status.
struct RunResult {
  std::string output;
  std::string errors;
  int status = -1;  // the exit status, or -1 when the program did not exit normally
};

/// Runs the program `argv[0]` with the arguments `argv` in the directory `cwd`,
/// with `input` as its standard input and an environment of `env` ("NAME=value"
/// entries). `in_child`, when given, runs in the new process just before the
/// program starts (to lower a limit or give up privileges); it may end that
/// process with _exit.
inline RunResult run_command(std::vector<std::string> argv, const std::filesystem::path& cwd,
                             const std::string& input, std::vector<std::string> env = {},
                             const std::function<void()>& in_child = {}) {
  TempDir io;
  std::filesystem::path in_file = io.write("stdin", input);
  std::filesystem::path out_file = io.path() / "stdout";
  std::filesystem::path err_file = io.path() / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(in_file.c_str(), O_RDONLY);
    int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (in_child) in_child();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  RunResult result;
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  result.output = read_file(out_file);
  result.errors = read_file(err_file);
  return result;
}

/// Runs `program` without arguments; see run_command.
inline RunResult run_program(const std::string& program, const std::filesystem::path& cwd,
                             const std::string& input, std::vector<std::string> env = {},
                             const std::function<void()>& in_child = {}) {
  return run_command({program}, cwd, input, std::move(env), in_child);
}

/// Runs `script` with bash in the directory `cwd`, where the variable VARNEK names
/// the built binary; see run_command.
inline RunResult run_shell(const std::filesystem::path& cwd, const std::string& script) {
  return run_command({"/bin/bash", "-c", script}, cwd, "",
                     {std::string("VARNEK=") + VARNEK_BINARY, "PATH=/usr/bin:/bin"});
}

/// Runs the built `varnek` binary; see run_program.
inline RunResult run_varnek(const std::filesystem::path& cwd, const std::string& input,
                            std::vector<std::string> env = {},
                            const std::function<void()>& in_child = {}) {
  return run_program(VARNEK_BINARY, cwd, input, std::move(env), in_child);
}

}  // namespace varnek::support
