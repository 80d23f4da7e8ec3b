#pragma once

namespace varnek {

/// How a program waits for the database: it goes on doing what it must
/// meanwhile (a window handles its events, a terminal watches for the break
/// key, a server for its stop).
class SocketWait {
 public:
  virtual ~SocketWait() = default;

  /// Waits until the socket `fd` is ready for `events` (POLLIN, POLLOUT or
  /// both) or `timeout_ms` milliseconds have passed, whichever is first; the
  /// caller looks at the socket and the time itself afterwards. Returns false
  /// to give up what waits on the database (a connection attempt, a statement,
  /// which is then cancelled). May also leave by an exception (the break key
  /// ending the program): the statement is cancelled all the same.
  virtual bool until_ready(int fd, short events, int timeout_ms) = 0;
};

}  // namespace varnek
