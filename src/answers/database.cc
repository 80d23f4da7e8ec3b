#include "answers/database.h"

#include <poll.h>

#include <memory>

#include "answers/cancel_request.h"
#include "answers/database_errors.h"
#include "answers/poll_wait.h"
#include "answers/pq_library.h"

namespace varnek {
namespace {

struct ResultClearer {
  const PqLibrary* pq;
  void operator()(PGresult* result) const { pq->PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// The number types, by type OID, whose values psql aligns right: int8, int2,
// int4, oid, xid, cid, float4, float8, money, numeric and xid8.
bool is_number_type(Oid type) {
  switch (type) {
    case 20:
    case 21:
    case 23:
    case 26:
    case 28:
    case 29:
    case 700:
    case 701:
    case 790:
    case 1700:
    case 5069:
      return true;
    default:
      return false;
  }
}

// libpq's messages end in a line feed and may go on over indented lines; the
// reason is wanted on one line.
std::string one_line(std::string_view message) {
  std::string line;
  bool at_break = false;
  for (char c : message) {
    if (c == '\n') {
      at_break = true;
    } else if (!(at_break && (c == ' ' || c == '\t'))) {
      if (at_break && !line.empty()) line += ' ';
      at_break = false;
      line += c;
    }
  }
  return line;
}

// The server's primary message. A failure of the client library's own (a
// lost connection, say) gives a fixed text; its own words, which may name the
// server's host or socket, go to `detail`.
void take_error(const PqLibrary& pq, PGconn* connection, const PGresult* result,
                StatementResult& into) {
  if (const char* primary = pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) {
    into.error = primary;
    return;
  }
  std::string message = one_line(pq.PQresultErrorMessage(result));
  into.error = kConnectionLost;
  into.detail = message.empty() ? one_line(pq.PQerrorMessage(connection)) : message;
}

// The value of the connection option `keyword` as the library took it, from
// the connection string, the environment or its defaults; "" when none.
std::string option_value(const PqLibrary& pq, PGconn* connection, std::string_view keyword) {
  std::string value;
  PQconninfoOption* options = pq.PQconninfo(connection);
  for (PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr;
       ++option) {
    if (option->keyword == keyword && option->val != nullptr) value = option->val;
  }
  if (options != nullptr) pq.PQconninfoFree(options);
  return value;
}

void drop_notice(void*, const char*) {}

void take_columns(const PqLibrary& pq, const PGresult* result, StatementResult& into) {
  for (int i = 0; i < pq.PQnfields(result); ++i) {
    into.columns.push_back(
        ResultColumn{pq.PQfname(result, i), is_number_type(pq.PQftype(result, i))});
  }
}

// Keeps the row while the kept rows stay within kMaxShownRows and
// kMaxKeptBytes (`kept_bytes` counts their cells' bytes); else only counts it.
// Each row comes alone (single-row mode), so the rows not kept are never all
// in memory.
void take_row(const PqLibrary& pq, const PGresult* result, StatementResult& into,
              std::size_t& kept_bytes) {
  if (into.columns.empty()) take_columns(pq, result, into);
  int fields = pq.PQnfields(result);
  std::size_t bytes = 0;
  for (int i = 0; i < fields; ++i) bytes += static_cast<std::size_t>(pq.PQgetlength(result, 0, i));
  if (!into.cut && into.rows.size() < kMaxShownRows && bytes > kMaxKeptBytes - kept_bytes) {
    into.cut = true;
  }
  if (into.cut || into.rows.size() == kMaxShownRows) {
    ++into.more_rows;
    return;
  }
  kept_bytes += bytes;
  ResultRow& row = into.rows.emplace_back();
  for (int i = 0; i < fields; ++i) {
    if (pq.PQgetisnull(result, 0, i)) {
      row.emplace_back();
    } else {
      row.emplace_back(std::string(pq.PQgetvalue(result, 0, i),
                                   static_cast<std::size_t>(pq.PQgetlength(result, 0, i))));
    }
  }
}

// Cancels the statement in flight when run is left before its results are all
// read: the wait was given up or too long, or an exception ends the program.
class CancelUnlessRead {
 public:
  CancelUnlessRead(const PqLibrary& pq, PGconn* connection, const bool& in_flight)
      : pq_(pq), connection_(connection), in_flight_(in_flight) {}
  ~CancelUnlessRead() {
    if (in_flight_) cancel_statement(pq_, connection_);
  }
  CancelUnlessRead(const CancelUnlessRead&) = delete;
  CancelUnlessRead& operator=(const CancelUnlessRead&) = delete;

 private:
  const PqLibrary& pq_;
  PGconn* connection_;
  const bool& in_flight_;
};

}  // namespace

bool Database::built_in() { return true; }

Database::~Database() {
  if (connection_ != nullptr) pq_->PQfinish(connection_);
}

bool Database::connect(std::string_view conninfo, SocketWait& wait, std::string& error) {
  // The client library is loaded only now: most runs never connect.
  pq_ = pq_library(error);
  if (pq_ == nullptr) return false;
  if (connection_ != nullptr) pq_->PQfinish(connection_);
  in_flight_ = false;
  // The connection string goes in as the database name with expansion on, so a
  // plain name, a connection string and a URI all work, as with psql -d.
  std::string target(conninfo);
  const char* keywords[] = {"dbname", "fallback_application_name", nullptr};
  const char* values[] = {target.c_str(), "varnek", nullptr};
  connection_ = pq_->PQconnectStartParams(keywords, values, 1);
  if (connection_ == nullptr) {
    error = "out of memory";
    return false;
  }
  Outcome made = Outcome::kFailed;
  if (pq_->PQstatus(connection_) != CONNECTION_BAD) {
    std::string given = option_value(*pq_, connection_, "connect_timeout");
    std::optional<int> seconds = connect_timeout_seconds(given);
    if (!seconds) {
      error = "invalid integer value \"" + given + "\" for connection option \"connect_timeout\"";
      pq_->PQfinish(connection_);
      connection_ = nullptr;
      return false;
    }
    connect_timeout_ms_ = *seconds * 1000;
    made = establish(false, wait);
  }
  if (made == Outcome::kDone) {
    // A notice is the server's text, raised by anything the statement calls:
    // it must not reach the terminal unasked.
    pq_->PQsetNoticeProcessor(connection_, drop_notice, nullptr);
    return true;
  }
  error = made == Outcome::kLate      ? late_reason()
          : made == Outcome::kGivenUp ? "the connection attempt was given up"
                                      : one_line(pq_->PQerrorMessage(connection_));
  pq_->PQfinish(connection_);
  connection_ = nullptr;
  return false;
}

StatementResult Database::run(std::string_view sql, SocketWait& wait) {
  StatementResult result;
  // The statement goes as a C string: cut at a zero byte, it would be another
  // statement than the one printed.
  if (sql.find('\0') != std::string_view::npos) {
    result.error = "the statement holds a zero byte, which PostgreSQL cannot take";
    return result;
  }
  bool reconnected = in_flight_ || pq_->PQstatus(connection_) != CONNECTION_OK;
  if (reconnected && !reconnect(result, wait)) return result;
  CancelUnlessRead guard(*pq_, connection_, in_flight_);
  Deadline deadline = statement_deadline();
  if (!begin(result, wait, reconnected, deadline)) return result;

  std::string text(sql);
  // The extended protocol refuses a text of more than one statement.
  if (pq_->PQsendQueryParams(connection_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) !=
      1) {
    result.error = kConnectionLost;
    result.detail = one_line(pq_->PQerrorMessage(connection_));
    return result;
  }
  in_flight_ = true;
  pq_->PQsetSingleRowMode(connection_);
  std::size_t kept_bytes = 0;
  Outcome outcome = each_result(wait, deadline, [&](const PGresult* piece) {
    switch (pq_->PQresultStatus(piece)) {
      case PGRES_SINGLE_TUPLE:
        take_row(*pq_, piece, result, kept_bytes);
        break;
      case PGRES_TUPLES_OK:
        if (result.columns.empty()) take_columns(*pq_, piece, result);
        break;
      case PGRES_COMMAND_OK:
        break;
      default:
        if (!result.error) take_error(*pq_, connection_, piece, result);
    }
  });
  if (ended(outcome, result) || result.error) {
    result.columns.clear();
    result.rows.clear();
    result.more_rows = 0;
    result.cut = false;
    if (outcome != Outcome::kDone) return result;
  }
  StatementResult ignored;
  command("ROLLBACK", ignored, wait, deadline);
  return result;
}

// Waits until the socket is ready for `events`: kDone. The deadline passing
// gives kLate, the wait giving up kGivenUp.
Database::Outcome Database::await(short events, SocketWait& wait, const Deadline& deadline) {
  for (;;) {
    // Without a socket the client library reports the failure at once.
    int fd = pq_->PQsocket(connection_);
    if (fd < 0 || socket_ready(fd, events)) return Outcome::kDone;
    if (deadline.passed()) return Outcome::kLate;
    if (!wait.until_ready(fd, events, deadline.remaining_ms())) return Outcome::kGivenUp;
  }
}

// Takes the connection attempt under way (of connect, or of a reset when
// `resetting`) to its end, each step of the client library taken when the
// socket is ready for it, within the connect timeout.
Database::Outcome Database::establish(bool resetting, SocketWait& wait) {
  Deadline deadline(connect_timeout_ms_);
  // The library's rule: the first step waits as if it had asked to write.
  PostgresPollingStatusType status = PGRES_POLLING_WRITING;
  for (;;) {
    if (status == PGRES_POLLING_OK) break;
    if (status == PGRES_POLLING_FAILED) return Outcome::kFailed;
    Outcome waited = await(status == PGRES_POLLING_READING ? POLLIN : POLLOUT, wait, deadline);
    if (waited != Outcome::kDone) return waited;
    status = resetting ? pq_->PQresetPoll(connection_) : pq_->PQconnectPoll(connection_);
  }
  // From now on nothing is sent in a way that waits: a server that takes no
  // bytes shows as a wait through `wait`, like one that sends none.
  return pq_->PQsetnonblocking(connection_, 1) == 0 ? Outcome::kDone : Outcome::kFailed;
}

std::string Database::late_reason() {
  const char* host = pq_->PQhost(connection_);
  const char* port = pq_->PQport(connection_);
  return "connection to server at \"" + std::string(host != nullptr ? host : "") + "\", port " +
         (port != nullptr ? port : "") + ": no answer within " +
         std::to_string(connect_timeout_ms_ / 1000) + " seconds";
}

bool Database::reconnect(StatementResult& result, SocketWait& wait) {
  in_flight_ = false;
  Outcome made = pq_->PQresetStart(connection_) == 1 ? establish(true, wait) : Outcome::kFailed;
  if (made == Outcome::kDone) return true;
  if (made == Outcome::kGivenUp) {
    result.cancelled = true;
    return false;
  }
  result.error = kDatabaseUnreachable;
  result.detail =
      made == Outcome::kLate ? late_reason() : one_line(pq_->PQerrorMessage(connection_));
  return false;
}

// Opens the statement's transaction. A connection that the server closed while
// it was idle shows only here; as nothing of the statement has run yet, it is
// made anew at once, unless that was just done, and the statement's time
// starts again.
bool Database::begin(StatementResult& result, SocketWait& wait, bool reconnected,
                     Deadline& deadline) {
  std::string text =
      "BEGIN READ ONLY; SET LOCAL statement_timeout = " + std::to_string(timeout_ms_) +
      "; SET LOCAL standard_conforming_strings = on";
  if (command(text, result, wait, deadline)) return true;
  if (result.cancelled || reconnected || pq_->PQstatus(connection_) == CONNECTION_OK) return false;
  result.error.reset();
  result.detail.clear();
  if (!reconnect(result, wait)) return false;
  deadline = statement_deadline();
  return command(text, result, wait, deadline);
}

// Runs `text`, one or more statements of the program's own, with the simple
// protocol. Returns true iff all went well; else the error or the cancel is in
// `result`.
bool Database::command(const std::string& text, StatementResult& result, SocketWait& wait,
                       const Deadline& deadline) {
  if (pq_->PQsendQuery(connection_, text.c_str()) != 1) {
    result.error = kConnectionLost;
    result.detail = one_line(pq_->PQerrorMessage(connection_));
    return false;
  }
  in_flight_ = true;
  Outcome outcome = each_result(wait, deadline, [&](const PGresult* piece) {
    ExecStatusType status = pq_->PQresultStatus(piece);
    if (status != PGRES_COMMAND_OK && !result.error) take_error(*pq_, connection_, piece, result);
  });
  return !ended(outcome, result) && !result.error;
}

// Notes in `result` a wait that did not end with the results: true then.
bool Database::ended(Outcome outcome, StatementResult& result) {
  if (outcome == Outcome::kGivenUp) result.cancelled = true;
  if (outcome == Outcome::kLate) {
    result.error = kNoAnswerInTime;
    result.detail.clear();
  }
  return outcome != Outcome::kDone;
}

// Sends what the command in flight has left to send, then hands each of its
// results to `take`, waiting through `wait` while the server has not taken or
// sent them. Returns kDone when all are read; else the command is still in
// flight.
Database::Outcome Database::each_result(SocketWait& wait, const Deadline& deadline,
                                        FunctionRef<void(const PGresult*)> take) {
  // A failed send shows in the results, as the library reads what the server
  // said before it went.
  while (pq_->PQflush(connection_) == 1) {
    Outcome waited = await(POLLIN | POLLOUT, wait, deadline);
    if (waited != Outcome::kDone) return waited;
    if (pq_->PQconsumeInput(connection_) == 0) break;
  }
  for (;;) {
    while (pq_->PQisBusy(connection_)) {
      Outcome waited = await(POLLIN, wait, deadline);
      if (waited != Outcome::kDone) return waited;
      // On a lost connection, PQgetResult gives the error without waiting.
      if (pq_->PQconsumeInput(connection_) == 0) break;
    }
    Result piece(pq_->PQgetResult(connection_), ResultClearer{pq_});
    if (!piece) break;
    take(piece.get());
  }
  in_flight_ = false;
  return Outcome::kDone;
}

Deadline Database::statement_deadline() const {
  return Deadline(static_cast<long long>(timeout_ms_) + kTimeoutGraceMilliseconds);
}

}  // namespace varnek
