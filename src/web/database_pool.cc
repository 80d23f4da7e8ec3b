/*
 * Lends each statement a connection, taken from the free list or newly connected, and runs it with
 * a wait tied to the stop descriptor. Afterwards the connection goes back to the list. The mutex
 * guards only the free list: connecting and running happen outside it, so slow servers do not
 * block other threads.
 */
#include "web/database_pool.h"

#include "answers/database_errors.h"
#include "answers/poll_wait.h"

namespace varnek::web {

std::unique_ptr<Database> DatabasePool::take(std::string& error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!free_.empty()) {
      std::unique_ptr<Database> database = std::move(free_.back());
      free_.pop_back();
      return database;
    }
  }
  auto database = std::make_unique<Database>();
  PollWait wait(stop_fd_);
  // A connection that fails to connect is dropped and never reaches the free list.
  if (!database->connect(conninfo_, wait, error)) return nullptr;
  database->set_timeout(timeout_seconds_);
  return database;
}

void DatabasePool::give_back(std::unique_ptr<Database> database) {
  std::lock_guard<std::mutex> lock(mutex_);
  free_.push_back(std::move(database));
}

StatementResult DatabasePool::run(std::string_view sql) {
  StatementResult result;
  std::string error;
  std::unique_ptr<Database> database = take(error);
  if (!database) {
    // The reason names the server's host or socket: it is for the log only.
    log_database_detail(error);
    result.error = kDatabaseUnreachable;
    return result;
  }
  PollWait wait(stop_fd_);
  result = database->run(sql, wait);
  log_database_detail(result.detail);
  // The detail is cleared once logged, so the client library's reason stays out of the returned
  // result.
  result.detail.clear();
  // A cancelled statement without an error of its own reports a fixed stopping text.
  if (result.cancelled && !result.error) result.error = "the server is stopping";
  give_back(std::move(database));
  return result;
}

}  // namespace varnek::web
