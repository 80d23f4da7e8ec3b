#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "answers/database.h"
#include "web/statement_runner.h"

namespace varnek::web {

/// Connections to one database, shared by the threads that serve requests:
/// each statement runs on a connection that no other thread uses meanwhile.
/// A connection is made when none is free and kept for the next statement.
/// Every wait on the server gives up once `stop_fd` turns readable (see
/// StopSwitch), so that a server that does not answer cannot hold a stop.
/// Clients get the fixed texts of database_errors.h for a database that fails;
/// the client library's reasons go to standard error.
class DatabasePool : public StatementRunner {
 public:
  DatabasePool(std::string conninfo, int timeout_seconds, int stop_fd)
      : conninfo_(std::move(conninfo)), timeout_seconds_(timeout_seconds), stop_fd_(stop_fd) {}

  /// Keeps `database`, connected, for the statements to come.
  void give_back(std::unique_ptr<Database> database);

  StatementResult run(std::string_view sql) override;

 private:
  std::unique_ptr<Database> take(std::string& error);

  std::string conninfo_;
  int timeout_seconds_;
  int stop_fd_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> free_;
};

}  // namespace varnek::web
