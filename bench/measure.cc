// Runs a command REPEAT times with its standard input and output redirected
// and prints the best wall time in seconds and the largest peak resident
// memory in KiB, as "seconds kib".
//
// usage: measure REPEAT DIR STDIN STDOUT -- COMMAND [ARGS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
    std::fputs("usage: measure REPEAT DIR STDIN STDOUT -- COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  int repeat = std::atoi(argv[1]);
  double best = 1e300;
  long peak = 0;
  for (int i = 0; i < repeat; ++i) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int in = open(argv[3], O_RDONLY);
      int out = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || chdir(argv[2]) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      execvp(argv[6], argv + 6);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "measure: %s ended with status %d\n", argv[6], status);
      return 1;
    }
    if (seconds < best) best = seconds;
    if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
  }
  std::printf("%.6f %ld\n", best, peak);
  return 0;
}
