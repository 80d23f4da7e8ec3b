#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace varnek::web {

/// Ctrl+C and SIGTERM taken as ordinary events. The constructor blocks SIGINT
/// and SIGTERM in the calling thread and in every thread it starts from then
/// on, and starts a thread that waits for either. After one arrives,
/// requested() is true and that thread calls `stop` every few milliseconds
/// until it returns true (the thing to stop may not run yet) or the object
/// goes. The destructor ends and joins that thread, so `stop` may use what was
/// made before the object, whichever way the program leaves its scope.
/// Make it before any other thread is started, so that no thread of the
/// program is ever interrupted by those signals. SIGPIPE is ignored: a client
/// that goes away shows as a failed write.
class StopSignals {
 public:
  explicit StopSignals(std::function<bool()> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// True once SIGINT or SIGTERM has arrived.
  bool requested() const { return requested_; }

 private:
  void wait_and_stop();

  std::function<bool()> stop_;
  std::atomic<bool> requested_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool over_ = false;  // the destructor runs; guarded by mutex_
  std::thread waiter_;
};

}  // namespace varnek::web
