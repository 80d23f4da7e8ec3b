#pragma once

#include <optional>
#include <string_view>

#include "answers/database.h"
#include "frontend_shared/front_end_options.h"

namespace varnek {

/// The exit status when the database cannot be reached (or there is no display
/// for a window).
inline constexpr int kExitFailed = 1;
/// The exit status for a command line that cannot be used.
inline constexpr int kExitBadCommandLine = 2;

/// What a program says about itself on its command line.
struct ProgramText {
  std::string_view name;     // as in "Usage: NAME ..."
  std::string_view about;    // what it does: a paragraph, each line ending in a line feed
  std::string_view failure;  // when it exits with kExitFailed, after "1  "
};

/// Reads the command line `argc`/`argv` into `options`. Returns nothing when the
/// program goes on. Otherwise the program ends now with the status returned:
/// after writing the help text or the version line to standard output (0, or 1
/// when that write fails), or after writing what is wrong, the usage line and a
/// hint to standard error (kExitBadCommandLine).
std::optional<int> read_command_line(int argc, char** argv, const ProgramText& program,
                                     FrontEndOptions& options);

/// Connects `database` to the database `options` name, with their timeout,
/// waiting for the server through `wait`. Returns false after one line on
/// standard error: the program's name and why (libpq's reason, or that the
/// program has no database support).
/// REQUIRES: options.database is set.
bool connect_database(std::string_view name, const FrontEndOptions& options, Database& database,
                      SocketWait& wait);

}  // namespace varnek
