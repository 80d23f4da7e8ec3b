#pragma once

#include <string_view>

#include "answers/database.h"
#include "answers/socket_wait.h"
#include "frontend_shared/front_end_options.h"

namespace varnek {

/// Connects `database` to the database `options` name, with their timeout,
/// waiting for the server through `wait`. Returns false after one line on standard error: the program's name and why
/// (libpq's reason, or that the program has no database support).
/// REQUIRES: options.database is set.
bool connect_database(std::string_view name, const FrontEndOptions& options, Database& database,
                      SocketWait& wait);

}  // namespace varnek
