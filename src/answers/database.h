#pragma once

#include <string>
#include <string_view>

#include "answers/connect_timeout.h"
#include "answers/deadline.h"
#include "answers/socket_wait.h"
#include "answers/statement_result.h"
#include "util/function_ref.h"

struct pg_conn;
struct pg_result;

namespace varnek {

struct PqLibrary;

/// The statement timeout, in seconds, when none is asked for.
inline constexpr int kDefaultTimeoutSeconds = 10;

/// How long past the statement timeout the program waits for a server that
/// does not answer at all (one stopped, say) before it gives the statement up.
inline constexpr int kTimeoutGraceMilliseconds = 1500;

/// A connection to a PostgreSQL database that runs statements read-only.
///
/// Each statement runs in a transaction of its own that is READ ONLY, has the
/// statement timeout and standard_conforming_strings on (a backslash in a
/// quoted value is a plain character, whatever the server's default), and is
/// sent with the extended query protocol, which takes one statement only:
/// nothing but reading can run, whatever the text holds. The transaction is
/// rolled back after the statement. Notices from the server are dropped, never
/// printed.
///
/// No wait on the server is unbounded, and each goes through a SocketWait,
/// which may give it up: making a connection takes at most the connect
/// timeout, a statement at most its timeout and kTimeoutGraceMilliseconds, and
/// a cancel request is waited for at most kCancelWait.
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
  /// loaded by the first connect of the process. Waits through `wait` for the
  /// server, at most the `connect_timeout` that the connection options give
  /// (connect_timeout_seconds), the same for each later reconnection. Returns
  /// false with the reason, on one line, in `error`: why the server was not
  /// reached, that it did not answer in time, that the wait was given up, or
  /// why the library could not be loaded.
  bool connect(std::string_view conninfo, SocketWait& wait, std::string& error);

  /// Sets the statement timeout to `seconds` (1 or more).
  void set_timeout(int seconds) { timeout_ms_ = seconds * 1000; }

  /// Runs `sql` and returns its columns and rows, or its error. Waits through
  /// `wait` whenever the server has not answered yet; a wait given up cancels
  /// the statement and sets the result's `cancelled`. A connection that was
  /// lost, or left while a statement ran, is made anew once first; when that
  /// fails, the error is kDatabaseUnreachable with the reason in `detail`. A
  /// server silent past the timeout and its grace gives kNoAnswerInTime; the
  /// statement is cancelled and the next one connects anew. A statement with a
  /// zero byte is refused unsent.
  /// REQUIRES: connect succeeded.
  StatementResult run(std::string_view sql, SocketWait& wait);

 private:
  // How a wait on the server ended.
  enum class Outcome { kDone, kFailed, kLate, kGivenUp };

  Outcome await(short events, SocketWait& wait, const Deadline& deadline);
  Outcome establish(bool resetting, SocketWait& wait);
  std::string late_reason();
  bool reconnect(StatementResult& result, SocketWait& wait);
  bool command(const std::string& text, StatementResult& result, SocketWait& wait,
               const Deadline& deadline);
  bool begin(StatementResult& result, SocketWait& wait, bool reconnected, Deadline& deadline);
  bool ended(Outcome outcome, StatementResult& result);
  Outcome each_result(SocketWait& wait, const Deadline& deadline,
                      FunctionRef<void(const pg_result*)> take);
  Deadline statement_deadline() const;

  const PqLibrary* pq_ = nullptr;  // set by the first connect
  pg_conn* connection_ = nullptr;
  int timeout_ms_ = kDefaultTimeoutSeconds * 1000;
  int connect_timeout_ms_ = kDefaultConnectTimeoutSeconds * 1000;
  bool in_flight_ = false;  // a statement was sent and its results not all read
};

}  // namespace varnek
