#pragma once

#include <string_view>

namespace varnek {

// The fixed texts that a statement's error holds when the database, not the
// statement, failed. What the client library said goes to the program's
// standard error only (log_database_detail): it names hosts and socket paths.

/// A connection could not be made anew.
inline constexpr std::string_view kDatabaseUnreachable = "the database cannot be reached";

/// The database did not answer within the statement timeout and its grace.
inline constexpr std::string_view kNoAnswerInTime = "no answer from the database in time";

/// The connection failed while the statement was sent or ran.
inline constexpr std::string_view kConnectionLost = "the connection to the database was lost";

/// Writes `detail`, the client library's reason behind one of the texts above,
/// on one line of standard error after the program's name, its control bytes
/// escaped. Does nothing for "".
void log_database_detail(std::string_view detail);

}  // namespace varnek
