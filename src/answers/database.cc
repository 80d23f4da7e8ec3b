#include "answers/database.h"

#include <libpq-fe.h>

#include <memory>

namespace varnek {
namespace {

struct ResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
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

std::string error_of(PGconn* connection, const PGresult* result) {
  if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) return primary;
  std::string message = one_line(PQresultErrorMessage(result));
  return message.empty() ? one_line(PQerrorMessage(connection)) : message;
}

void drop_notice(void*, const char*) {}

void cancel(PGconn* connection) {
  PGcancel* request = PQgetCancel(connection);
  if (request == nullptr) return;
  char error[256];
  PQcancel(request, error, sizeof error);
  PQfreeCancel(request);
}

void take_columns(const PGresult* result, StatementResult& into) {
  for (int i = 0; i < PQnfields(result); ++i) {
    into.columns.push_back(ResultColumn{PQfname(result, i), is_number_type(PQftype(result, i))});
  }
}

void take_row(const PGresult* result, StatementResult& into) {
  if (into.columns.empty()) take_columns(result, into);
  if (into.rows.size() == kMaxShownRows) {
    ++into.more_rows;
    return;
  }
  ResultRow& row = into.rows.emplace_back();
  for (int i = 0; i < PQnfields(result); ++i) {
    if (PQgetisnull(result, 0, i)) {
      row.emplace_back();
    } else {
      row.emplace_back(std::string(PQgetvalue(result, 0, i),
                                   static_cast<std::size_t>(PQgetlength(result, 0, i))));
    }
  }
}

// Cancels the statement in flight when run is left before its results are all
// read: the wait was given up, or an exception ends the program.
class CancelUnlessRead {
 public:
  CancelUnlessRead(PGconn* connection, const bool& in_flight)
      : connection_(connection), in_flight_(in_flight) {}
  ~CancelUnlessRead() {
    if (in_flight_) cancel(connection_);
  }
  CancelUnlessRead(const CancelUnlessRead&) = delete;
  CancelUnlessRead& operator=(const CancelUnlessRead&) = delete;

 private:
  PGconn* connection_;
  const bool& in_flight_;
};

}  // namespace

bool Database::built_in() { return true; }

Database::~Database() {
  if (connection_ != nullptr) PQfinish(connection_);
}

bool Database::connect(std::string_view conninfo, std::string& error) {
  if (connection_ != nullptr) PQfinish(connection_);
  // The connection string goes in as the database name with expansion on, so a
  // plain name, a connection string and a URI all work, as with psql -d.
  std::string target(conninfo);
  const char* keywords[] = {"dbname", "fallback_application_name", nullptr};
  const char* values[] = {target.c_str(), "varnek", nullptr};
  connection_ = PQconnectdbParams(keywords, values, 1);
  if (connection_ == nullptr) {
    error = "out of memory";
    return false;
  }
  if (PQstatus(connection_) != CONNECTION_OK) {
    error = one_line(PQerrorMessage(connection_));
    return false;
  }
  // A notice is the server's text, raised by anything the statement calls: it
  // must not reach the terminal unasked.
  PQsetNoticeProcessor(connection_, drop_notice, nullptr);
  in_flight_ = false;
  return true;
}

StatementResult Database::run(std::string_view sql, SocketWait& wait) {
  StatementResult result;
  // The statement goes as a C string: cut at a zero byte, it would be another
  // statement than the one printed.
  if (sql.find('\0') != std::string_view::npos) {
    result.error = "the statement holds a zero byte, which PostgreSQL cannot take";
    return result;
  }
  bool reconnected = in_flight_ || PQstatus(connection_) != CONNECTION_OK;
  if (reconnected && !reconnect(result)) return result;
  CancelUnlessRead guard(connection_, in_flight_);
  if (!begin(result, wait, reconnected)) return result;

  std::string text(sql);
  // The extended protocol refuses a text of more than one statement.
  if (PQsendQueryParams(connection_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
    result.error = one_line(PQerrorMessage(connection_));
    return result;
  }
  in_flight_ = true;
  PQsetSingleRowMode(connection_);
  result.cancelled = !each_result(wait, [&](const PGresult* piece) {
    switch (PQresultStatus(piece)) {
      case PGRES_SINGLE_TUPLE:
        take_row(piece, result);
        break;
      case PGRES_TUPLES_OK:
        if (result.columns.empty()) take_columns(piece, result);
        break;
      case PGRES_COMMAND_OK:
        break;
      default:
        if (!result.error) result.error = error_of(connection_, piece);
    }
  });
  if (result.cancelled) return result;
  if (result.error) {
    result.columns.clear();
    result.rows.clear();
    result.more_rows = 0;
  }
  StatementResult ignored;
  command("ROLLBACK", ignored, wait);
  return result;
}

bool Database::reconnect(StatementResult& result) {
  in_flight_ = false;
  PQreset(connection_);
  if (PQstatus(connection_) == CONNECTION_OK) return true;
  result.error = one_line(PQerrorMessage(connection_));
  return false;
}

// Opens the statement's transaction. A connection that the server closed while
// it was idle shows only here; as nothing of the statement has run yet, it is
// made anew at once, unless that was just done.
bool Database::begin(StatementResult& result, SocketWait& wait, bool reconnected) {
  std::string text =
      "BEGIN READ ONLY; SET LOCAL statement_timeout = " + std::to_string(timeout_ms_);
  if (command(text, result, wait)) return true;
  if (result.cancelled || reconnected || PQstatus(connection_) == CONNECTION_OK) return false;
  result.error.reset();
  return reconnect(result) && command(text, result, wait);
}

// Runs `text`, one or more statements of the program's own, with the simple
// protocol. Returns true iff all went well; else the error or the cancel is in
// `result`.
bool Database::command(const std::string& text, StatementResult& result, SocketWait& wait) {
  if (PQsendQuery(connection_, text.c_str()) != 1) {
    result.error = one_line(PQerrorMessage(connection_));
    return false;
  }
  in_flight_ = true;
  result.cancelled = !each_result(wait, [&](const PGresult* piece) {
    ExecStatusType status = PQresultStatus(piece);
    if (status != PGRES_COMMAND_OK && !result.error) result.error = error_of(connection_, piece);
  });
  return !result.cancelled && !result.error;
}

// Hands each result of the command in flight to `take`, waiting through `wait`
// while the server has not sent it. Returns false when the wait was given up;
// the command is then still in flight.
bool Database::each_result(SocketWait& wait, FunctionRef<void(const PGresult*)> take) {
  for (;;) {
    while (PQisBusy(connection_)) {
      if (!wait.readable(PQsocket(connection_))) return false;
      // On a lost connection, PQgetResult gives the error without waiting.
      if (PQconsumeInput(connection_) == 0) break;
    }
    Result piece(PQgetResult(connection_));
    if (!piece) break;
    take(piece.get());
  }
  in_flight_ = false;
  return true;
}

}  // namespace varnek
