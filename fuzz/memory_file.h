#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace varnek::fuzz {

/// A file held in memory only, reachable by a path name like a file on disk, so
/// the fact-file reader opens and reads it through the usual system calls.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("varnek-fuzz", MFD_CLOEXEC)) {
    check(fd_ >= 0, "a memory file can be made");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  /// Replaces the file's content with `bytes`.
  void assign(std::string_view bytes) {
    check(ftruncate(fd_, 0) == 0, "the memory file can be emptied");
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t written = pwrite(fd_, bytes.data() + done, bytes.size() - done, done);
      check(written > 0, "the memory file takes the input");
      done += static_cast<std::size_t>(written);
    }
  }

  /// A name under which opening the file reads it from its start.
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

}  // namespace varnek::fuzz
