#include "answers/poll_wait.h"

#include <poll.h>

#include <cerrno>

namespace varnek {

bool socket_ready(int fd, short events) {
  pollfd socket{fd, events, 0};
  return poll(&socket, 1, 0) > 0;
}

bool PollWait::until_ready(int fd, short events, int timeout_ms) {
  pollfd watched[2] = {{fd, events, 0}, {give_up_fd_, POLLIN, 0}};
  int ready = poll(watched, 2, timeout_ms);
  // An interrupted wait is only a shorter one: the caller looks again.
  if (ready < 0 && errno == EINTR) return true;
  return watched[1].revents == 0;
}

}  // namespace varnek
