#pragma once

#include "answers/socket_wait.h"

namespace varnek {

/// True iff the socket `fd` is ready for `events` now, or has failed or been
/// closed, which the client library then reports.
bool socket_ready(int fd, short events);

/// Waits on the database's socket with poll alone, for a program that has
/// nothing else to do meanwhile. Gives up once `give_up_fd` turns readable
/// (see StopSwitch); with -1, it never gives up.
class PollWait : public SocketWait {
 public:
  explicit PollWait(int give_up_fd = -1) : give_up_fd_(give_up_fd) {}

  bool until_ready(int fd, short events, int timeout_ms) override;

 private:
  int give_up_fd_;
};

}  // namespace varnek
