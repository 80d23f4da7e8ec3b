#include "web/stop_signals.h"

#include <signal.h>

#include <chrono>

namespace varnek::web {
namespace {

sigset_t stopping_signals() {
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  return stopping;
}

}  // namespace

StopSignals::StopSignals(std::function<bool()> stop) : stop_(std::move(stop)) {
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopping = stopping_signals();
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  waiter_ = std::thread([this] { wait_and_stop(); });
}

StopSignals::~StopSignals() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    over_ = true;
  }
  wake_.notify_all();
  // A signal sent to the waiting thread alone ends its sigwait; over_ tells it
  // that this is no stop. Once it waits in the loop below, the notice does.
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
}

// Signals are taken synchronously here, so that stop_ runs as ordinary code
// and not inside a signal handler.
void StopSignals::wait_and_stop() {
  sigset_t stopping = stopping_signals();
  int signal_number = 0;
  while (sigwait(&stopping, &signal_number) != 0) {
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (over_) return;
  requested_ = true;
  while (!over_ && !stop_()) {
    wake_.wait_for(lock, std::chrono::milliseconds(5));
  }
}

}  // namespace varnek::web
