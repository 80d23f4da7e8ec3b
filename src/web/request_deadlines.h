#pragma once

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace varnek::web {

/// Bounds the time each request of a connection takes, however slowly its
/// client sends or reads: a thread looks at the connections a few times a
/// second and shuts down the socket of one whose request has gone on for
/// longer than the limit, which makes the server close it. A request's time
/// starts when its connection opens or the request before it ends; the time
/// it waits for a worker (paused) does not count, and once that is over the
/// answer has the whole limit to be sent. Connections are known by an
/// address of the caller's that stays theirs while they are open. All calls
/// may come from any thread.
class RequestDeadlines {
 public:
  explicit RequestDeadlines(std::chrono::milliseconds limit);
  ~RequestDeadlines();
  RequestDeadlines(const RequestDeadlines&) = delete;
  RequestDeadlines& operator=(const RequestDeadlines&) = delete;

  /// Watches `connection`, whose socket is `fd`; its first request starts now.
  void opened(const void* connection, int fd);
  /// Stops watching `connection`, before its socket is closed.
  void closed(const void* connection);
  /// A new request of `connection` starts now, or its answer is to be sent.
  void restart(const void* connection);
  /// `connection` waits for a worker: its time does not count until restart.
  void pause(const void* connection);

 private:
  struct Watched {
    int fd = -1;
    sockaddr_storage peer{};  // the client's address, to know the socket again
    socklen_t peer_size = 0;
    std::chrono::steady_clock::time_point start;
    bool paused = false;
    bool cut = false;  // its socket was shut down
  };

  void watch();

  const std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_map<const void*, Watched> watched_;
  std::thread watcher_;
};

}  // namespace varnek::web
