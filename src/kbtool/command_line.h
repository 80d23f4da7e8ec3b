#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnek {

/// What the command line of varnek-kb asks for.
struct Options {
  bool help = false;
  std::string schema = "public";
  std::string vocabulary_file;  // "" for the built-in sample's vocabulary
  std::string conninfo;
  bool classic = false;  // no language("extended") fact: the questions are read as classic
};

/// Reads the arguments after the program name: --schema NAME and
/// --vocabulary FILE (also as --schema=NAME and --vocabulary=FILE), --classic,
/// --help or -h, "--" to end the options, and exactly one CONNINFO (which may
/// be empty).
/// With --help nothing else is required. Returns false with a sentence in
/// `error` for an unknown option, an option without its value, a missing
/// CONNINFO or a second one.
bool parse_command_line(std::span<const char* const> args, Options& options, std::string& error);

/// The text --help prints.
std::string_view usage_text();

}  // namespace varnek
