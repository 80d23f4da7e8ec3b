#include "kbtool/pg_connection.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace varnek {
namespace {

using Clock = std::chrono::steady_clock;

void forward_notice(void* sink, const char* message) {
  (*static_cast<const NoticeSink*>(sink))(message);
}

// The connect_timeout the connection uses, in whole seconds; 0 for none.
int connect_timeout(PGconn* connection) {
  int seconds = 0;
  PQconninfoOption* options = PQconninfo(connection);
  for (PQconninfoOption* option = options; option && option->keyword; ++option) {
    if (std::string_view(option->keyword) == "connect_timeout" && option->val) {
      seconds = std::atoi(option->val);
    }
  }
  PQconninfoFree(options);
  if (seconds <= 0) return 0;
  return seconds < 2 ? 2 : seconds;
}

// Waits until the connection's socket is ready for what `status` asks, then
// lets libpq go on; false when the deadline passed first.
bool step(PGconn* connection, PostgresPollingStatusType& status, bool bounded,
          Clock::time_point deadline) {
  pollfd socket{PQsocket(connection),
                static_cast<short>(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
  while (true) {
    int wait_ms = -1;
    if (bounded) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      wait_ms = static_cast<int>(left.count());
    }
    int ready = ::poll(&socket, 1, wait_ms);
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) break;  // PQconnectPoll then reports the socket's fault
  }
  status = PQconnectPoll(connection);
  return true;
}

}  // namespace

std::string message_of(const char* text) {
  std::string message = text;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// The connection is started and polled, not made with PQconnectdb, so that the
// notice processor is in place before the server's first message.
Connection connect(const std::string& conninfo, const NoticeSink& notices, std::string& error) {
  Connection connection(PQconnectStart(conninfo.c_str()));
  if (!connection) {
    error = "cannot connect to the database: out of memory";
    return nullptr;
  }
  PQsetNoticeProcessor(connection.get(), forward_notice, const_cast<NoticeSink*>(&notices));
  PostgresPollingStatusType status =
      PQstatus(connection.get()) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
  int timeout = connect_timeout(connection.get());
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
  while (status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
    if (!step(connection.get(), status, timeout > 0, deadline)) {
      error = "cannot connect to the database: timeout expired";
      return nullptr;
    }
  }
  if (status == PGRES_POLLING_FAILED) {
    error = "cannot connect to the database: " + message_of(PQerrorMessage(connection.get()));
    return nullptr;
  }
  return connection;
}

}  // namespace varnek
