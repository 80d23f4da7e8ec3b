#pragma once

#include <string>
#include <string_view>

#include "answers/socket_wait.h"
#include "answers/statement_result.h"
#include "util/function_ref.h"

struct pg_conn;
struct pg_result;

namespace varnek {

struct PqLibrary;

/// The statement timeout, in seconds, when none is asked for.
inline constexpr int kDefaultTimeoutSeconds = 10;

/// A connection to a PostgreSQL database that runs statements read-only.
///
/// Each statement runs in a transaction of its own that is READ ONLY and has
/// the statement timeout, and is sent with the extended query protocol, which
/// takes one statement only: nothing but reading can run, whatever the text
/// holds. The transaction is rolled back after the statement. Notices from the
/// server are dropped, never printed.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// True iff the program was built with the PostgreSQL client library; when
  /// not, connect always fails.
  static bool built_in();

  /// Connects to the database that `conninfo` names: a connection string, a
  /// URI or a database name, with libpq's PG* environment variables and
  /// defaults for the rest. Never asks for a password. The client library is
  /// loaded by the first connect of the process. Returns false with the reason,
  /// on one line, in `error`: why the server was not reached, or why the
  /// library could not be loaded.
  bool connect(std::string_view conninfo, std::string& error);

  /// Sets the statement timeout to `seconds` (1 or more).
  void set_timeout(int seconds) { timeout_ms_ = seconds * 1000; }

  /// Runs `sql` and returns its columns and rows, or its error. Waits through
  /// `wait` whenever the server has not answered yet. A connection that was
  /// lost, or left while a statement ran, is made anew once first; when that
  /// fails, the result's error is the reason. A statement with a zero byte is
  /// refused unsent.
  /// REQUIRES: connect succeeded.
  StatementResult run(std::string_view sql, SocketWait& wait);

 private:
  bool reconnect(StatementResult& result);
  bool command(const std::string& text, StatementResult& result, SocketWait& wait);
  bool begin(StatementResult& result, SocketWait& wait, bool reconnected);
  bool each_result(SocketWait& wait, FunctionRef<void(const pg_result*)> take);

  const PqLibrary* pq_ = nullptr;  // set by the first connect
  pg_conn* connection_ = nullptr;
  int timeout_ms_ = kDefaultTimeoutSeconds * 1000;
  bool in_flight_ = false;  // a statement was sent and its results not all read
};

}  // namespace varnek
