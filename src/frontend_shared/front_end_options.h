#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answers/database.h"
#include "util/command_line_parser.h"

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

/// The rows of --database CONNINFO (also -d), told in --help by
/// `database_help`, and of --timeout SECONDS (a whole number from 1 to
/// kMaxTimeoutSeconds), which set `options`.
std::vector<OptionRow> database_option_rows(FrontEndOptions& options, std::string database_help);

/// The rows of --help and --version, which set `options`.
std::vector<OptionRow> help_and_version_rows(FrontEndOptions& options);

/// The command line of a dialogue program: --database, --timeout, --help and
/// --version, and no operands.
CommandLineSyntax front_end_syntax(FrontEndOptions& options);

/// Reads the arguments after the program name by front_end_syntax. Returns
/// false with a sentence in `error` for an argument it cannot use.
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
