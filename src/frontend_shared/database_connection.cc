/*
 * Connects the database that the options name and sets their timeout. A failure writes one line,
 * the program's name and the reason, to standard error.
 */
#include "frontend_shared/database_connection.h"

#include <string>

#include "frontend_shared/program_line.h"

namespace varnek {

bool connect_database(std::string_view name, const FrontEndOptions& options, Database& database) {
  std::string error;
  if (!Database::built_in()) {
    // The result of connect is unused here; the error text it leaves is what the line shows.
    database.connect(*options.database, error);
    write_program_line(name, "--database is not built in: " + error);
    return false;
  }
  if (!database.connect(*options.database, error)) {
    write_program_line(name, "cannot connect to the database: " + error);
    return false;
  }
  database.set_timeout(options.timeout_seconds);
  return true;
}

}  // namespace varnek
