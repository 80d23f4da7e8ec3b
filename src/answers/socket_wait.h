#pragma once

namespace varnek {

/// How a program waits for the database while a statement runs: it goes on
/// doing what it must meanwhile (a window handles its events, a terminal
/// watches for the break key).
class SocketWait {
 public:
  virtual ~SocketWait() = default;

  /// Waits until the socket `fd` can be read. Returns false to give up the
  /// statement, which is then cancelled. May also leave by an exception (the
  /// break key ending the program): the statement is cancelled all the same.
  virtual bool readable(int fd) = 0;
};

}  // namespace varnek
