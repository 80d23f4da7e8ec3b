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
class DatabasePool : public StatementRunner {
 public:
  DatabasePool(std::string conninfo, int timeout_seconds)
      : conninfo_(std::move(conninfo)), timeout_seconds_(timeout_seconds) {}

  /// Keeps `database`, connected, for the statements to come.
  void give_back(std::unique_ptr<Database> database);

  StatementResult run(std::string_view sql) override;

 private:
  std::unique_ptr<Database> take(std::string& error);

  std::string conninfo_;
  int timeout_seconds_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> free_;
};

}  // namespace varnek::web
