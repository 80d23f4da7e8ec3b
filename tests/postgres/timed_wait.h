#pragma once

#include <poll.h>

#include <algorithm>
#include <chrono>

#include "answers/socket_wait.h"

namespace varnek::support {

/// Waits on the database as a program would, giving up (or throwing Stop)
/// once `limit` has passed.
class TimedWait : public SocketWait {
 public:
  using Clock = std::chrono::steady_clock;
  enum Ending { kGiveUp, kThrow };
  struct Stop {};

  explicit TimedWait(std::chrono::milliseconds limit = std::chrono::seconds(60),
                     Ending ending = kGiveUp)
      : deadline_(Clock::now() + limit), ending_(ending) {}

  bool until_ready(int fd, short events, int timeout_ms) override {
    pollfd socket{fd, events, 0};
    if (poll(&socket, 1, std::min(timeout_ms, 20)) > 0) return true;
    if (Clock::now() < deadline_) return true;
    if (ending_ == kThrow) throw Stop();
    return false;
  }

 private:
  Clock::time_point deadline_;
  Ending ending_;
};

}  // namespace varnek::support
