#include "answers/database.h"

#include <memory>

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

std::string error_of(const PqLibrary& pq, PGconn* connection, const PGresult* result) {
  if (const char* primary = pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) return primary;
  std::string message = one_line(pq.PQresultErrorMessage(result));
  return message.empty() ? one_line(pq.PQerrorMessage(connection)) : message;
}

void drop_notice(void*, const char*) {}

void cancel(const PqLibrary& pq, PGconn* connection) {
  PGcancel* request = pq.PQgetCancel(connection);
  if (request == nullptr) return;
  char error[256];
  pq.PQcancel(request, error, sizeof error);
  pq.PQfreeCancel(request);
}

void take_columns(const PqLibrary& pq, const PGresult* result, StatementResult& into) {
  for (int i = 0; i < pq.PQnfields(result); ++i) {
    into.columns.push_back(
        ResultColumn{pq.PQfname(result, i), is_number_type(pq.PQftype(result, i))});
  }
}

void take_row(const PqLibrary& pq, const PGresult* result, StatementResult& into) {
  if (into.columns.empty()) take_columns(pq, result, into);
  if (into.rows.size() == kMaxShownRows) {
    ++into.more_rows;
    return;
  }
  ResultRow& row = into.rows.emplace_back();
  for (int i = 0; i < pq.PQnfields(result); ++i) {
    if (pq.PQgetisnull(result, 0, i)) {
      row.emplace_back();
    } else {
      row.emplace_back(std::string(pq.PQgetvalue(result, 0, i),
                                   static_cast<std::size_t>(pq.PQgetlength(result, 0, i))));
    }
  }
}

// Cancels the statement in flight when run is left before its results are all
// read: the wait was given up, or an exception ends the program.
class CancelUnlessRead {
 public:
  CancelUnlessRead(const PqLibrary& pq, PGconn* connection, const bool& in_flight)
      : pq_(pq), connection_(connection), in_flight_(in_flight) {}
  ~CancelUnlessRead() {
    if (in_flight_) cancel(pq_, connection_);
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

bool Database::connect(std::string_view conninfo, std::string& error) {
  // The client library is loaded only now: most runs never connect.
  pq_ = pq_library(error);
  if (pq_ == nullptr) return false;
  if (connection_ != nullptr) pq_->PQfinish(connection_);
  // The connection string goes in as the database name with expansion on, so a
  // plain name, a connection string and a URI all work, as with psql -d.
  std::string target(conninfo);
  const char* keywords[] = {"dbname", "fallback_application_name", nullptr};
  const char* values[] = {target.c_str(), "varnek", nullptr};
  connection_ = pq_->PQconnectdbParams(keywords, values, 1);
  if (connection_ == nullptr) {
    error = "out of memory";
    return false;
  }
  if (pq_->PQstatus(connection_) != CONNECTION_OK) {
    error = one_line(pq_->PQerrorMessage(connection_));
    return false;
  }
  // A notice is the server's text, raised by anything the statement calls: it
  // must not reach the terminal unasked.
  pq_->PQsetNoticeProcessor(connection_, drop_notice, nullptr);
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
  bool reconnected = in_flight_ || pq_->PQstatus(connection_) != CONNECTION_OK;
  if (reconnected && !reconnect(result)) return result;
  CancelUnlessRead guard(*pq_, connection_, in_flight_);
  if (!begin(result, wait, reconnected)) return result;

  std::string text(sql);
  // The extended protocol refuses a text of more than one statement.
  if (pq_->PQsendQueryParams(connection_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) !=
      1) {
    result.error = one_line(pq_->PQerrorMessage(connection_));
    return result;
  }
  in_flight_ = true;
  pq_->PQsetSingleRowMode(connection_);
  result.cancelled = !each_result(wait, [&](const PGresult* piece) {
    switch (pq_->PQresultStatus(piece)) {
      case PGRES_SINGLE_TUPLE:
        take_row(*pq_, piece, result);
        break;
      case PGRES_TUPLES_OK:
        if (result.columns.empty()) take_columns(*pq_, piece, result);
        break;
      case PGRES_COMMAND_OK:
        break;
      default:
        if (!result.error) result.error = error_of(*pq_, connection_, piece);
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
  pq_->PQreset(connection_);
  if (pq_->PQstatus(connection_) == CONNECTION_OK) return true;
  result.error = one_line(pq_->PQerrorMessage(connection_));
  return false;
}

// Opens the statement's transaction. A connection that the server closed while
// it was idle shows only here; as nothing of the statement has run yet, it is
// made anew at once, unless that was just done.
bool Database::begin(StatementResult& result, SocketWait& wait, bool reconnected) {
  std::string text =
      "BEGIN READ ONLY; SET LOCAL statement_timeout = " + std::to_string(timeout_ms_);
  if (command(text, result, wait)) return true;
  if (result.cancelled || reconnected || pq_->PQstatus(connection_) == CONNECTION_OK) return false;
  result.error.reset();
  return reconnect(result) && command(text, result, wait);
}

// Runs `text`, one or more statements of the program's own, with the simple
// protocol. Returns true iff all went well; else the error or the cancel is in
// `result`.
bool Database::command(const std::string& text, StatementResult& result, SocketWait& wait) {
  if (pq_->PQsendQuery(connection_, text.c_str()) != 1) {
    result.error = one_line(pq_->PQerrorMessage(connection_));
    return false;
  }
  in_flight_ = true;
  result.cancelled = !each_result(wait, [&](const PGresult* piece) {
    ExecStatusType status = pq_->PQresultStatus(piece);
    if (status != PGRES_COMMAND_OK && !result.error) {
      result.error = error_of(*pq_, connection_, piece);
    }
  });
  return !result.cancelled && !result.error;
}

// Hands each result of the command in flight to `take`, waiting through `wait`
// while the server has not sent it. Returns false when the wait was given up;
// the command is then still in flight.
bool Database::each_result(SocketWait& wait, FunctionRef<void(const PGresult*)> take) {
  for (;;) {
    while (pq_->PQisBusy(connection_)) {
      if (!wait.readable(pq_->PQsocket(connection_))) return false;
      // On a lost connection, PQgetResult gives the error without waiting.
      if (pq_->PQconsumeInput(connection_) == 0) break;
    }
    Result piece(pq_->PQgetResult(connection_), ResultClearer{pq_});
    if (!piece) break;
    take(piece.get());
  }
  in_flight_ = false;
  return true;
}

}  // namespace varnek
