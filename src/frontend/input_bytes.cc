/*
 * Buffers bytes read from one descriptor for the key readers, which take them one at a time from
 * head_. fill waits with poll on the input and on the break wakeup descriptor, flushing the paired
 * output first unless the wait is zero. It then appends up to kBlock bytes. A read of zero marks
 * the end for good, and a break key during a wait or an interrupted read ends the program through
 * RUN_ExitZero.
 */
#include "frontend/input_bytes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "frontend/signals.h"

namespace varnek {

// The caller must first see bytes waiting, as next_key and take_plain_line do after their fill
// loops.
unsigned char InputBytes::take() {
  unsigned char byte = front();
  ++head_;
  return byte;
}

std::size_t InputBytes::fill(int timeout_ms) {
  if (ended_) return 0;
  // A prompt written before a wait is shown before the program blocks; a zero timeout only polls,
  // so it leaves the output alone.
  if (timeout_ms != 0) output_.flush();
  if (!wait_for_input(timeout_ms)) return 0;
  // Taken bytes are dropped from the front once they are the greater part.
  if (head_ > bytes_.size() / 2) {
    bytes_.erase(0, head_);
    head_ = 0;
  }
  std::size_t old_size = bytes_.size();
  bytes_.resize(old_size + kBlock);
  ssize_t count;
  do {
    count = read(fd_, bytes_.data() + old_size, kBlock);
  } while (count < 0 && errno == EINTR && !break_requested());
  // errno is saved at once so that the resize and break_requested below cannot change the code
  // that is reported.
  int code = errno;
  bytes_.resize(old_size + (count > 0 ? static_cast<std::size_t>(count) : 0));
  if (count > 0) return static_cast<std::size_t>(count);
  if (count == 0) {
    ended_ = true;
    return 0;
  }
  if (break_requested()) RUN_ExitZero();
  // A non-blocking descriptor with nothing to read gives 0, the same as a wait that timed out.
  if (code == EAGAIN || code == EWOULDBLOCK) return 0;
  RUN_OsError(code);
}

// True iff the input is readable (or at its end) within the time.
bool InputBytes::wait_for_input(int timeout_ms) {
  for (;;) {
    if (break_requested()) RUN_ExitZero();
    pollfd watched[2] = {{fd_, POLLIN, 0}, {break_wakeup_fd(), POLLIN, 0}};
    // With a timeout of -1, poll waits without limit; with 0, it returns at once.
    int ready = poll(watched, 2, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) RUN_OsError(errno);
    if (watched[1].revents != 0) RUN_ExitZero();
    return watched[0].revents != 0;
  }
}

}  // namespace varnek
