#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "answers/database.h"

namespace varnek {

/// What the command line of a dialogue program (varnek, varnek-window) asks for.
struct FrontEndOptions {
  bool help = false;
  bool version = false;
  /// The database to answer questions from (--database); none for translating only.
  std::optional<std::string> database;
  /// The statement timeout in seconds (--timeout).
  int timeout_seconds = kDefaultTimeoutSeconds;
};

/// The longest statement timeout that can be asked for, in seconds.
inline constexpr int kMaxTimeoutSeconds = 2147483;

/// Reads the arguments after the program name: --database CONNINFO (also -d
/// CONNINFO and --database=CONNINFO), --timeout SECONDS (also
/// --timeout=SECONDS; a whole number from 1 to kMaxTimeoutSeconds), --help,
/// --version. Returns false with a sentence in `error` for an unknown option,
/// an option without its value, a bad number of seconds or any other argument.
bool parse_front_end_options(std::span<const char* const> args, FrontEndOptions& options,
                             std::string& error);

/// The text --help prints for the program `name`: the usage line, `about` (a
/// paragraph on what the program does, ending in a line feed), the fact-file
/// rule, the options and the exit statuses, where `failure` tells when the
/// status is 1.
std::string front_end_usage(std::string_view name, std::string_view about,
                            std::string_view failure);

/// The line --version prints for the program `name`.
std::string front_end_version(std::string_view name);

}  // namespace varnek
