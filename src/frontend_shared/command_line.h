#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util/command_line_parser.h"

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

/// A program's command line, with the options it sets.
struct ProgramCommandLine {
  std::string_view name;
  CommandLineSyntax syntax;
  const bool* help = nullptr;     // set when --help was given
  const bool* version = nullptr;  // set when --version was given; null when there is none
  /// The text --help prints.
  std::function<std::string()> help_text;
};

/// Reads the command line `argc`/`argv` by `program.syntax`. Returns nothing
/// when the program goes on. Otherwise the program ends now with the status
/// returned: after writing the help text or the version line to standard
/// output (0, or kExitFailed when that write fails), or after writing what is
/// wrong, the usage line and a hint to standard error (kExitBadCommandLine).
std::optional<int> read_command_line(int argc, char** argv, const ProgramCommandLine& program);

}  // namespace varnek
