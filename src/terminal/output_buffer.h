#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace varnek {

/// The program's output to a file descriptor, collected in large blocks and
/// written when a block is full or flush is called.
///
/// When the reader of the output has gone (EPIPE), the output is closed and the
/// program ends in the orderly way with status 0 (RUN_ExitZero), so that
/// `varnek | head` ends quietly. Any other write failure closes the output and
/// raises the run-time error of the failed system call. A closed output drops
/// everything written to it.
class OutputBuffer {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  explicit OutputBuffer(int fd) : fd_(fd), block_(new char[kBlock]) {}

  /// Adds `text` to the output; writes out the block when `text` does not fit
  /// in what is left of it. Inline: every piece of the transcript comes through
  /// here, and almost every piece is copied straight into the block.
  void put(std::string_view text) {
    if (closed_ || text.empty()) return;
    if (text.size() > kBlock - used_) {
      put_beyond_block(text);
      return;
    }
    std::memcpy(block_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }

  /// Writes out everything added so far.
  void flush();

  /// Writes out everything added so far, as the program ends, without raising
  /// anything. Returns the system's error code when the output failed now (a
  /// closed output pipe is no failure here), else 0.
  int flush_at_end();

  /// The system's error code of the write failure that closed the output, or 0
  /// when no write failed (a closed output pipe is no failure here).
  int failure() const { return failure_; }

 private:
  // Adds a text that does not fit in the rest of the block: it goes through
  // the block piece by piece, each full block written out.
  void put_beyond_block(std::string_view text);

  int fd_;
  std::unique_ptr<char[]> block_;  // kBlock bytes, the first used_ of them waiting
  std::size_t used_ = 0;
  bool closed_ = false;
  int failure_ = 0;
};

}  // namespace varnek
