/*
 * Runs queued tasks on fixed threads that share one mutex and deque: submit appends a task and
 * wakes one thread, work takes tasks from the front and runs each with the lock released, and stop
 * clears the queue, sets stopping_ and waits on ended_ for running_threads_ to reach zero before
 * joining.
 */
#include "web/worker_pool.h"

namespace varnek::web {

WorkerPool::WorkerPool(int threads, std::size_t max_waiting) : max_waiting_(max_waiting) {
  // Counted before any thread starts, so a stop that comes at once still waits for every thread.
  running_threads_ = threads;
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() { stop(std::chrono::milliseconds::max()); }

bool WorkerPool::submit(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || waiting_.size() >= max_waiting_) return false;
    waiting_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

bool WorkerPool::stop(std::chrono::milliseconds limit) {
  bool all_ended = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
    wake_.notify_all();
    auto done = [this] { return running_threads_ == 0; };
    if (limit == std::chrono::milliseconds::max()) {
      ended_.wait(lock, done);
      all_ended = true;
    } else {
      all_ended = ended_.wait_for(lock, limit, done);
    }
  }
  // A thread still running is not joined, as joining it would block past the limit.
  if (!all_ended) return false;
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  return true;
}

void WorkerPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // After stop the queue is cleared, so a woken thread finds it empty and ends.
    if (waiting_.empty()) break;
    std::function<void()> task = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
  --running_threads_;
  ended_.notify_all();
}

}  // namespace varnek::web
