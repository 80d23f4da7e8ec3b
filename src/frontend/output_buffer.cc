#include "frontend/output_buffer.h"

#include <unistd.h>

#include <cerrno>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "frontend/signals.h"

namespace varnek {

void OutputBuffer::flush() {
  std::size_t done = 0;
  while (!closed_ && done < pending_.size()) {
    ssize_t written = write(fd_, pending_.data() + done, pending_.size() - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    int code = errno;
    if (code == EINTR) {
      // Keep what is left for the end of the program; the break key ends it now.
      pending_.erase(0, done);
      if (break_requested()) RUN_ExitZero();
      done = 0;
      continue;
    }
    closed_ = true;
    pending_.clear();
    if (code == EPIPE) RUN_ExitZero();
    failure_ = code;
    RUN_OsError(code);
  }
  pending_.clear();
}

int OutputBuffer::flush_at_end() {
  try {
    flush();
  } catch (const OrderlyExit&) {
    // A closed pipe, or a second break key while a stuck reader held the output.
  } catch (const RunError& error) {
    return error.system_code();
  }
  return 0;
}

}  // namespace varnek
