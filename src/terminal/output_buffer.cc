#include "terminal/output_buffer.h"

#include <unistd.h>

#include <cerrno>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "terminal/signals.h"

namespace varnek {

void OutputBuffer::put_beyond_block(std::string_view text) {
  while (!closed_ && text.size() > kBlock - used_) {
    std::size_t piece = kBlock - used_;
    std::memcpy(block_.get() + used_, text.data(), piece);
    used_ = kBlock;
    text.remove_prefix(piece);
    flush();
  }
  put(text);
}

void OutputBuffer::flush() {
  std::size_t done = 0;
  while (!closed_ && done < used_) {
    ssize_t written = write(fd_, block_.get() + done, used_ - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    int code = errno;
    if (code == EINTR) {
      // Keep what is left for the end of the program; the break key ends it now.
      std::memmove(block_.get(), block_.get() + done, used_ - done);
      used_ -= done;
      done = 0;
      if (break_requested()) RUN_ExitZero();
      continue;
    }
    closed_ = true;
    used_ = 0;
    if (code == EPIPE) RUN_ExitZero();
    failure_ = code;
    RUN_OsError(code);
  }
  used_ = 0;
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
