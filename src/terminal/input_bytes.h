#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/output_buffer.h"

namespace varnek {

/// The bytes of an input file descriptor, read in blocks as they arrive and
/// kept, in order, until taken; none is ever dropped.
///
/// Before it waits for input it writes out `output`, so that everything written
/// so far is seen while the program waits. The break key (signals.h), before or
/// during a wait, ends the program in the orderly way (RUN_ExitZero). A failed
/// read raises the run-time error of the failed system call.
class InputBytes {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  InputBytes(int fd, OutputBuffer& output) : fd_(fd), output_(output) {}

  /// Reads what has arrived, waiting up to `timeout_ms` for the first byte
  /// (-1: as long as it takes; 0: not at all). Returns the number of bytes added,
  /// which is 0 when none came in time or the input has ended.
  std::size_t fill(int timeout_ms);

  /// True iff the input has ended: no byte will arrive any more.
  bool ended() const { return ended_; }

  bool empty() const { return head_ == end_; }

  /// The oldest byte kept. REQUIRES: !empty().
  unsigned char front() const { return static_cast<unsigned char>(bytes_[head_]); }

  /// Takes the oldest byte kept. REQUIRES: !empty().
  unsigned char take();

  /// The bytes kept and not taken yet, oldest first; valid until the next fill.
  std::string_view kept() const { return std::string_view(bytes_.data() + head_, end_ - head_); }

  /// Takes the `count` oldest bytes kept. REQUIRES: count <= kept().size().
  void skip(std::size_t count) { head_ += count; }

  /// The `count` newest bytes kept. REQUIRES: count <= the number kept.
  std::string_view newest(std::size_t count) const {
    return std::string_view(bytes_.data() + end_ - count, count);
  }

 private:
  bool wait_for_input(int timeout_ms);

  int fd_;
  OutputBuffer& output_;
  // The bytes arrived are bytes_[0, end_), of which those before head_ are
  // taken. The string's own size is only the room for them: it grows when a
  // read needs more room and never shrinks, so a read never fills it first.
  std::string bytes_;
  std::size_t head_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

}  // namespace varnek
