#include "web/request_deadlines.h"

#include <cstring>

namespace varnek::web {
namespace {

// True iff the socket `fd` is connected to the address `peer` of `size` bytes.
bool connected_to(int fd, const sockaddr_storage& peer, socklen_t size) {
  sockaddr_storage now{};
  socklen_t now_size = sizeof now;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&now), &now_size) == 0 && now_size == size &&
         std::memcmp(&now, &peer, size) == 0;
}

}  // namespace

RequestDeadlines::RequestDeadlines(std::chrono::milliseconds limit)
    : limit_(limit), watcher_([this] { watch(); }) {}

RequestDeadlines::~RequestDeadlines() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

void RequestDeadlines::opened(const void* connection, int fd) {
  Watched watched;
  watched.fd = fd;
  watched.peer_size = sizeof watched.peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&watched.peer), &watched.peer_size) != 0) {
    watched.peer_size = 0;
  }
  watched.start = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(mutex_);
  watched_[connection] = watched;
}

void RequestDeadlines::closed(const void* connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  watched_.erase(connection);
}

void RequestDeadlines::restart(const void* connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = watched_.find(connection);
  if (found == watched_.end()) return;
  found->second.start = std::chrono::steady_clock::now();
  found->second.paused = false;
}

void RequestDeadlines::pause(const void* connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = watched_.find(connection);
  if (found != watched_.end()) found->second.paused = true;
}

void RequestDeadlines::watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
    auto now = std::chrono::steady_clock::now();
    for (auto& [connection, watched] : watched_) {
      if (watched.paused || watched.cut || now - watched.start < limit_) continue;
      // Shut down, not closed: the server closes the connection once it reads
      // the end. Should the server have closed the socket already and its
      // number gone to a new connection, the client's address tells them apart.
      if (watched.peer_size > 0 && connected_to(watched.fd, watched.peer, watched.peer_size)) {
        shutdown(watched.fd, SHUT_RDWR);
      }
      watched.cut = true;
    }
  }
}

}  // namespace varnek::web
