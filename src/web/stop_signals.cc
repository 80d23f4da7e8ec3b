#include "web/stop_signals.h"

#include <signal.h>

#include <thread>

namespace varnek::web {

void stop_on_signals(std::function<void()> stop) {
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  // Signals are taken synchronously here, so that stop() runs as ordinary
  // code and not inside a signal handler.
  std::thread([stopping, stop = std::move(stop)] {
    int signal_number = 0;
    while (sigwait(&stopping, &signal_number) != 0) {
    }
    stop();
  }).detach();
}

}  // namespace varnek::web
