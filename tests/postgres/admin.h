#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace varnek::support {

/// The database the tests run on: tests/postgres/answers_test.sh starts a
/// server, loads examples/shop.sql into the database shop and names it in
/// VARNEK_TEST_CONNINFO. "" when it is not set.
inline std::string test_conninfo() {
  const char* value = std::getenv("VARNEK_TEST_CONNINFO");
  return value != nullptr ? value : "";
}

/// A plain connection to the test database, for what the tests do around the
/// program under test: holding locks, ending connections, looking at the server.
class Admin {
 public:
  Admin() : connection_(PQconnectdb(test_conninfo().c_str())) {}
  ~Admin() { PQfinish(connection_); }
  Admin(const Admin&) = delete;
  Admin& operator=(const Admin&) = delete;

  bool ok() const { return PQstatus(connection_) == CONNECTION_OK; }

  /// The first cell of `sql`'s result; "" for a command without rows; "ERROR"
  /// when it fails.
  std::string value(const std::string& sql) {
    PGresult* result = PQexec(connection_, sql.c_str());
    std::string value = "ERROR";
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) {
      value = PQgetvalue(result, 0, 0);
    } else if (PQresultStatus(result) == PGRES_COMMAND_OK) {
      value = "";
    }
    PQclear(result);
    return value;
  }

  /// Waits up to `limit` until `sql` gives `expected`; false when it does not.
  bool eventually(const std::string& sql, const std::string& expected,
                  std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end;) {
      if (value(sql) == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  PGconn* connection_;
};

/// The query that counts the statements of program `application` that wait
/// for a lock on the server.
inline std::string lock_waits_of(const std::string& application) {
  return "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + application +
         "' AND state = 'active' AND wait_event_type = 'Lock'";
}

/// The query that counts the active statements of program `application`.
inline std::string active_statements_of(const std::string& application) {
  return "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + application +
         "' AND state = 'active'";
}

}  // namespace varnek::support
