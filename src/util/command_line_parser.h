#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnek {

/// One option of a program's command line: a row of its option table.
struct OptionRow {
  std::string_view name;        // "--database"
  std::string_view short_name;  // "-d", or "" when it has none
  std::string_view value_name;  // "CONNINFO", or "" for an option without a value
  /// What --help says of it: lines without their line feeds, joined by '\n'.
  std::string help;
  /// Takes the option's value ("" for an option without one). Returns false
  /// with a sentence in `error` when the value cannot be used.
  std::function<bool(std::string_view value, std::string& error)> take;
};

/// Everything a program's command line can hold.
struct CommandLineSyntax {
  std::vector<OptionRow> options;
  /// What the usage line shows after the options ("CONNINFO > varnek.dba"),
  /// or "" when the program takes no operands.
  std::string_view operands;
  /// Takes an argument that is no option; empty when the program takes none.
  std::function<bool(std::string_view operand, std::string& error)> take_operand;
  /// Called after the last argument, when the program needs what no row
  /// gives it (an operand that is missing, say); may be empty.
  std::function<bool(std::string& error)> check;
};

/// Reads the arguments after the program name by `syntax`: "--name VALUE",
/// "--name=VALUE" and "-n VALUE" for an option with a value (the value is
/// the next argument whatever it looks like), "--name" and "-n" for one
/// without; anything else is an operand ("-" too), and so is every argument
/// after "--". Options and operands may come in any order; a later option
/// overrides an earlier one. Returns false with a sentence in `error` at the
/// first argument that cannot be used: an unknown option, an option without
/// its value, a value for an option that takes none, an operand the program
/// does not take, or what a row's `take`, `take_operand` or `check` refuses.
bool parse_command_line(const CommandLineSyntax& syntax, std::span<const char* const> args,
                        std::string& error);

/// The most columns a line of usage_line takes, unless one part alone is
/// wider: the text fits a terminal of 80 columns.
inline constexpr std::size_t kUsageWidth = 79;

/// "Usage: PROGRAM [--name VALUE]... OPERANDS\n": every option with a value
/// in its row order, then the operands. A part that would take a line past
/// kUsageWidth starts a new line, under the first part.
std::string usage_line(std::string_view program, const CommandLineSyntax& syntax);

/// One entry of the option list in the --help text.
struct HelpEntry {
  std::string label;  // "-d, --database CONNINFO", "    --timeout SECONDS", "CONNINFO"
  std::string help;   // lines joined by '\n'
};

/// The entries of `syntax`'s options in row order. The labels of options
/// without a short name are indented as far as a short name and its comma
/// would take, so that the long names line up.
std::vector<HelpEntry> help_entries(const CommandLineSyntax& syntax);

/// The option list of a --help text: a line per help line, two spaces, the
/// label, and the help in a column two spaces after the longest label; a
/// help's further lines start in that column too.
std::string help_list(std::span<const HelpEntry> entries);

/// A row for an option without a value that sets `flag`.
OptionRow flag_option(std::string_view name, std::string_view short_name, std::string help,
                      bool& flag);

}  // namespace varnek
