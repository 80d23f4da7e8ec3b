#pragma once

#include <functional>

namespace varnek::web {

/// Blocks SIGINT and SIGTERM in the calling thread and in every thread it
/// starts from now on, and starts a thread that waits for either and then
/// calls `stop` once. Call it before any other thread is started, so that no
/// thread of the program is ever interrupted by those signals. SIGPIPE is
/// ignored: a client that goes away shows as a failed write.
void stop_on_signals(std::function<void()> stop);

}  // namespace varnek::web
