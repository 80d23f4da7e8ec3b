#pragma once

#include <chrono>

#include "answers/pq_library.h"

namespace varnek {

/// How long a cancel request is waited for; past it, it goes on alone.
inline constexpr std::chrono::milliseconds kCancelWait{500};

/// Asks the server to cancel the statement that `connection` runs. The client
/// library's request blocks until the server has taken it, however long that
/// is, so it is sent from a thread of its own; the caller waits for it at most
/// `limit`. A request still unsent by then goes on alone and ends when the
/// server answers or the process ends. At most a few such requests are under
/// way at once: past them, none is sent (the caller drops the connection
/// anyway). Returns true iff the server took the request in time. Never throws.
bool cancel_statement(const PqLibrary& pq, PGconn* connection,
                      std::chrono::milliseconds limit = kCancelWait);

}  // namespace varnek
