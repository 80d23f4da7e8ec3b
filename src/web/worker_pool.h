#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnek::web {

/// A fixed number of threads that run tasks in the order they were given,
/// with a bounded queue: work that may wait long (a database that does not
/// answer) runs here, apart from the threads that handle connections.
class WorkerPool {
 public:
  /// Starts `threads` threads; at most `max_waiting` tasks wait for one.
  WorkerPool(int threads, std::size_t max_waiting);
  /// Joins the threads that are free; see stop().
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Queues `task`. Returns false, and drops it, when the queue is full or the
  /// pool is stopping.
  bool submit(std::function<void()> task);

  /// Drops the tasks still waiting, lets the running ones finish, and waits up
  /// to `limit` for them. Returns true iff every thread has ended; the others
  /// are left running, and the pool must then outlive them (the program ends
  /// without destroying it).
  bool stop(std::chrono::milliseconds limit);

 private:
  void work();

  std::size_t max_waiting_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable ended_;
  std::deque<std::function<void()>> waiting_;
  bool stopping_ = false;
  int running_threads_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace varnek::web
