/*
 * Keeps the bytes of an input descriptor in a growing string and hands them out from the front.
 * fill flushes the output when it may wait, polls the input together with the break pipe, then
 * reads one block after the kept bytes. take and skip only move head_; fill moves the untaken
 * bytes to the front once head_ is past half of end_, so with head_ 5 and end_ 8, three bytes move
 * and end_ becomes 3.
 */
#include "terminal/input_bytes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "terminal/signals.h"

namespace varnek {

unsigned char InputBytes::take() {
  unsigned char byte = front();
  ++head_;
  return byte;
}

std::size_t InputBytes::fill(int timeout_ms) {
  if (ended_) return 0;
  // With timeout 0 there is no wait, so the output stays buffered.
  if (timeout_ms != 0) output_.flush();
  if (!wait_for_input(timeout_ms)) return 0;
  // Taken bytes are dropped from the front once they are the greater part.
  if (head_ > end_ / 2) {
    std::memmove(bytes_.data(), bytes_.data() + head_, end_ - head_);
    end_ -= head_;
    head_ = 0;
  }
  if (bytes_.size() < end_ + kBlock) bytes_.resize(end_ + kBlock);
  ssize_t count;
  do {
    count = read(fd_, bytes_.data() + end_, kBlock);
  } while (count < 0 && errno == EINTR && !break_requested());
  // errno is kept at once, before anything else can change it.
  int code = errno;
  if (count > 0) {
    end_ += static_cast<std::size_t>(count);
    return static_cast<std::size_t>(count);
  }
  if (count == 0) {
    ended_ = true;
    return 0;
  }
  if (break_requested()) RUN_ExitZero();
  if (code == EAGAIN || code == EWOULDBLOCK) return 0;
  RUN_OsError(code);
}

// True iff the input is readable (or at its end) within the time.
bool InputBytes::wait_for_input(int timeout_ms) {
  for (;;) {
    if (break_requested()) RUN_ExitZero();
    pollfd watched[2] = {{fd_, POLLIN, 0}, {break_wakeup_fd(), POLLIN, 0}};
    int ready = poll(watched, 2, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) RUN_OsError(errno);
    if (watched[1].revents != 0) RUN_ExitZero();
    return watched[0].revents != 0;
  }
}

}  // namespace varnek
