#pragma once

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varnek {

/// Takes each notice or warning that the server or libpq gives on a
/// connection, as libpq words it (a line feed may end it, and it may hold
/// more lines, such as DETAIL: and HINT:).
using NoticeSink = std::function<void(std::string_view)>;

struct ConnectionCloser {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;

/// Connects to the PostgreSQL database that `conninfo` names (a libpq
/// connection string or URI) and returns the open connection. Every notice,
/// from those the server sends while the connection starts on, goes to
/// `notices`, never to standard error directly. A connect_timeout in
/// `conninfo` or PGCONNECT_TIMEOUT bounds the whole wait, as libpq takes it
/// (below 2 seconds counts as 2, 0 as none). Returns null with a sentence in
/// `error` when the connection fails.
/// REQUIRES: `notices` outlives the connection.
Connection connect(const std::string& conninfo, const NoticeSink& notices, std::string& error);

/// A message of libpq without the line feeds and blanks at its end.
std::string message_of(const char* text);

}  // namespace varnek
