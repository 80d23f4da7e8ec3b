#include "frontend_shared/standard_files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gtest/gtest.h"

namespace varnek {
namespace {

// In a child process: closes `closed`, then opens what is closed and a file of
// its own. Exits 0 iff the closed descriptor reads as an ended input (0) or
// takes writes (1, 2), and the new file got a descriptor above 2.
int exit_code_after_closing(int closed) {
  pid_t pid = fork();
  if (pid == 0) {
    close(closed);
    open_closed_standard_files();
    int later = open("/dev/zero", O_RDONLY);
    char byte = 'x';
    bool usable = closed == 0 ? read(0, &byte, 1) == 0 : write(closed, &byte, 1) == 1;
    _exit(usable && later > 2 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardFilesTest, EachClosedStandardDescriptorGetsTheNullDevice) {
  for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(exit_code_after_closing(fd), 0) << fd;
}

}  // namespace
}  // namespace varnek
