/*
 * Builds varnek-web's command-line syntax. --listen and --allow-host write into an Options through
 * lambdas that hold it by reference, then the shared database, help and version rows are appended.
 * parse_options reads arguments into the given Options with that syntax, and usage_text builds it
 * over a throwaway Options only for its texts.
 */
#include "web/options.h"

#include <vector>

namespace varnek::web {
namespace {

// What varnek-web does with a database.
constexpr std::string_view kDatabaseHelp =
    "answer each question with the rows of its\n"
    "statement, run read-only on this PostgreSQL\n"
    "database (a connection string, a URI or a\n"
    "database name; libpq's PG* variables apply)";

}  // namespace

bool parse_listen_address(std::string_view text, std::string& host, int& port) {
  // The last colon splits the address from the port, so an IPv6 address may keep its own colons:
  // "[::1]:8080" splits at byte 5 into "[::1]" and "8080", and the brackets are then stripped to
  // "::1". A leading colon leaves no address and fails.
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view address = text.substr(0, colon);
  std::string_view digits = text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  // Five digits at most keep value below 100000, so it cannot overflow; 65535 is then the real
  // bound, and "99999" is refused there.
  if (address.empty() || digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return false;
  // host and port are written only once the whole text has passed, so a refused value leaves them
  // unchanged.
  host = address;
  port = value;
  return true;
}

CommandLineSyntax web_syntax(Options& options) {
  CommandLineSyntax syntax;
  syntax.options.push_back({"--listen", "-l", "ADDRESS:PORT",
                            "where to listen (default " + std::string(kDefaultHost) + ":" +
                                std::to_string(kDefaultPort) + ";\nport 0 picks a free one)",
                            [&options](std::string_view value, std::string& error) {
                              if (parse_listen_address(value, options.host, options.port))
                                return true;
                              error = "not an ADDRESS:PORT: " + std::string(value);
                              return false;
                            }});
  syntax.options.push_back({"--allow-host", "", "NAME",
                            "also answer requests whose Host is NAME\n(by default only the "
                            "listening address\nand localhost)",
                            [&options](std::string_view value, std::string& error) {
                              if (value.empty()) {
                                error = "option --allow-host needs a value";
                                return false;
                              }
                              // Each --allow-host adds one more name, and repeated names are kept.
                              options.allowed_hosts.emplace_back(value);
                              return true;
                            }});
  std::vector<OptionRow> shared = database_option_rows(options.shared, std::string(kDatabaseHelp));
  std::vector<OptionRow> help = help_and_version_rows(options.shared);
  for (std::vector<OptionRow>* rows : {&shared, &help}) {
    for (OptionRow& row : *rows) syntax.options.push_back(std::move(row));
  }
  return syntax;
}

bool parse_options(std::span<const char* const> args, Options& options, std::string& error) {
  return parse_command_line(web_syntax(options), args, error);
}

std::string usage_text() {
  Options unused;
  // The lambdas bind to unused, which nothing parses into; only the option names and help texts
  // are read.
  CommandLineSyntax syntax = web_syntax(unused);
  return usage_line("varnek-web", syntax) +
         "\n"
         "Serves a page and a JSON API that translate questions about a shop\n"
         "database into SQL, with the fact file varnek.dba of the working directory.\n"
         "\n"
         "Options:\n" +
         help_list(help_entries(syntax)) +
         "\n"
         "The self-test runs once at start; when the fact file cannot be loaded or\n"
         "the self-test fails, the program does not start. Ctrl+C or SIGTERM stops\n"
         "it after the requests in flight.\n"
         "\n"
         "Exit status: 0 after a stop, 1 when it cannot listen or reach the database,\n"
         "2 for a bad command line, or the status of a run-time error while loading\n"
         "the fact file.\n";
}

}  // namespace varnek::web
