#include "web/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace varnek::web {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPoolTest, RunsTasksAndRefusesPastItsQueue) {
  WorkerPool pool(1, 2);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  std::atomic<int> ran{0};
  ASSERT_TRUE(pool.submit([&] {
    started.set_value();
    released.wait();
    ++ran;
  }));
  started.get_future().wait();
  // The one thread is busy: two tasks wait, the third is refused.
  EXPECT_TRUE(pool.submit([&] { ++ran; }));
  EXPECT_TRUE(pool.submit([&] { ++ran; }));
  EXPECT_FALSE(pool.submit([&] { ++ran; }));
  release.set_value();
  while (ran < 3) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(pool.submit([&] { ++ran; }));
  EXPECT_TRUE(pool.stop(10s));
  EXPECT_FALSE(pool.submit([&] { ++ran; }));
}

// A task that does not end keeps stop() from waiting longer than it is told;
// the task then still ends, on the pool that outlives it.
TEST(WorkerPoolTest, StopGivesUpOnATaskThatHangs) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  WorkerPool pool(2, 4);
  ASSERT_TRUE(pool.submit([&started, released] {
    started.set_value();
    released.wait();
  }));
  started.get_future().wait();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(pool.stop(100ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  release.set_value();
}

}  // namespace
}  // namespace varnek::web
