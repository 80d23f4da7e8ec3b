#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace varnek::support {

/// Enough for a question whose search depth does not grow with the number of
/// facts, also under AddressSanitizer.
inline constexpr std::size_t kSmallStack = 1024 * 1024;

/// Runs `work` on a thread whose stack is `stack_size` bytes and waits for it.
/// Returns false when the thread could not be started.
inline bool run_on_stack(std::size_t stack_size, std::function<void()> work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<std::function<void()>*>(arg))();
    return nullptr;
  };
  bool started = pthread_attr_setstacksize(&attributes, stack_size) == 0 &&
                 pthread_create(&thread, &attributes, body, &work) == 0;
  if (started) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return started;
}

}  // namespace varnek::support
