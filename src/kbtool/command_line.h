#pragma once

#include <span>
#include <string>
#include <string_view>

#include "util/command_line_parser.h"

namespace varnek {

/// The schema read unless --schema names another.
inline constexpr std::string_view kDefaultSchema = "public";

/// What the command line of varnek-kb asks for.
struct Options {
  bool help = false;
  std::string schema = std::string(kDefaultSchema);
  std::string vocabulary_file;  // "" for the built-in sample's vocabulary
  std::string conninfo;
};

/// The command line of varnek-kb: --schema NAME, --vocabulary FILE, --help
/// (also -h), and exactly one CONNINFO operand (which may be empty), not
/// needed with --help.
CommandLineSyntax kb_syntax(Options& options);

/// Reads the arguments after the program name by kb_syntax. Returns false
/// with a sentence in `error` for an argument it cannot use, a missing
/// CONNINFO or a second one.
bool parse_kb_options(std::span<const char* const> args, Options& options, std::string& error);

/// The text --help prints.
std::string usage_text();

}  // namespace varnek
