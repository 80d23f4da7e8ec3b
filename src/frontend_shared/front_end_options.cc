/*
 * Defines the dialogue programs' command line as option rows whose callbacks write into a caller's
 * FrontEndOptions, and uses those same rows both to parse arguments and to build the --help text,
 * so the two cannot disagree; the --version line comes from the build's version literal.
 */
#include "frontend_shared/front_end_options.h"

#include <charconv>

namespace varnek {
namespace {

bool read_seconds(std::string_view text, int& seconds, std::string& error) {
  int value = 0;
  // from_chars must consume the whole text, so "1.5" stops at the dot and is refused; an empty
  // text or one beyond int's range also fails, and "2147484" parses but is above the maximum.
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || text.starts_with('+') ||
      value < 1 || value > kMaxTimeoutSeconds) {
    error = "--timeout needs a whole number of seconds from 1 to " +
            std::to_string(kMaxTimeoutSeconds) + ", not \"" + std::string(text) + "\"";
    return false;
  }
  // Written only on success, so a refused value leaves the earlier or default timeout in place.
  seconds = value;
  return true;
}

// What the dialogue programs do with a database.
constexpr std::string_view kDatabaseHelp =
    "run the statement of each question typed at the\n"
    "prompt on this PostgreSQL database and show its\n"
    "rows: a connection string, a URI or a database\n"
    "name, with libpq's PG* environment variables for\n"
    "the rest; read-only, never the self-test's";

}  // namespace

std::vector<OptionRow> database_option_rows(FrontEndOptions& options, std::string database_help) {
  return {
      {"--database", "-d", "CONNINFO", std::move(database_help),
       [&options](std::string_view value, std::string&) {
         options.database = value;
         return true;
       }},
      {"--timeout", "", "SECONDS",
       "cancel a statement that runs longer (default " + std::to_string(kDefaultTimeoutSeconds) +
           ")",
       [&options](std::string_view value, std::string& error) {
         return read_seconds(value, options.timeout_seconds, error);
       }},
  };
}

std::vector<OptionRow> help_and_version_rows(FrontEndOptions& options) {
  return {flag_option("--help", "", "print this text and exit", options.help),
          flag_option("--version", "", "print the version and exit", options.version)};
}

CommandLineSyntax front_end_syntax(FrontEndOptions& options) {
  CommandLineSyntax syntax;
  syntax.options = database_option_rows(options, std::string(kDatabaseHelp));
  for (OptionRow& row : help_and_version_rows(options)) syntax.options.push_back(std::move(row));
  return syntax;
}

bool parse_front_end_options(std::span<const char* const> args, FrontEndOptions& options,
                             std::string& error) {
  return parse_command_line(front_end_syntax(options), args, error);
}

std::string front_end_usage(std::string_view name, std::string_view about,
                            std::string_view failure) {
  // Only the rows' names and help texts are used here; the callbacks bind to this local, which
  // nothing reads.
  FrontEndOptions unused;
  CommandLineSyntax syntax = front_end_syntax(unused);
  std::string text = usage_line(name, syntax) + "\n";
  text += about;
  text += R"(
Everything it knows about words and about the database comes from the fact
file varnek.dba in the working directory.

)";
  text += help_list(help_entries(syntax));
  // The raw text ends just after "1  ", so `failure` continues that line of the status list.
  text += R"(
Exit status:
  0  the dialogue ended: quit, an empty line, a question that does not
     translate, Escape, the end of the input or the break key
  1  )";
  text += failure;
  text += R"(
  2  the command line is wrong
  n  a run-time error ended the program: the low eight bits of its number,
     or 255 when those are 0
)";
  return text;
}

std::string front_end_version(std::string_view name) {
  // Adjacent literals join at compile time, so VARNEK_VERSION must expand to a string literal.
  return std::string(name) + " " VARNEK_VERSION "\n";
}

}  // namespace varnek
