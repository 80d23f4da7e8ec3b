#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace varnek::support {

/// A pipe whose ends close with the object.
class Pipe {
 public:
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      read_end_ = ends[0];
      write_end_ = ends[1];
    }
  }
  ~Pipe() {
    close_read_end();
    close_write_end();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int read_end() const { return read_end_; }
  int write_end() const { return write_end_; }

  /// Writes `bytes` into the pipe. REQUIRES: they fit in the pipe's buffer.
  void put(std::string_view bytes) const {
    [[maybe_unused]] ssize_t written = ::write(write_end_, bytes.data(), bytes.size());
  }

  /// The bytes waiting in the pipe, taken without waiting for more.
  std::string take_waiting() const {
    int flags = fcntl(read_end_, F_GETFL);
    fcntl(read_end_, F_SETFL, flags | O_NONBLOCK);
    std::string bytes;
    char block[4096];
    ssize_t count;
    while ((count = ::read(read_end_, block, sizeof block)) > 0) bytes.append(block, count);
    fcntl(read_end_, F_SETFL, flags);
    return bytes;
  }

  void close_read_end() {
    if (read_end_ >= 0) ::close(read_end_);
    read_end_ = -1;
  }
  void close_write_end() {
    if (write_end_ >= 0) ::close(write_end_);
    write_end_ = -1;
  }

 private:
  int read_end_ = -1;
  int write_end_ = -1;
};

}  // namespace varnek::support
