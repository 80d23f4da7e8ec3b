#include "web/options.h"

#include <vector>

namespace varnek::web {

bool parse_listen_address(std::string_view text, std::string& host, int& port) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view address = text.substr(0, colon);
  std::string_view digits = text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  if (address.empty() || digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return false;
  host = address;
  port = value;
  return true;
}

bool parse_options(std::span<const char* const> args, Options& options, std::string& error) {
  std::vector<const char*> shared;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--listen" || arg == "-l") {
      if (i + 1 == args.size()) {
        error = "option " + std::string(arg) + " needs an argument ADDRESS:PORT";
        return false;
      }
      std::string_view value = args[++i];
      if (!parse_listen_address(value, options.host, options.port)) {
        error = "not an ADDRESS:PORT: " + std::string(value);
        return false;
      }
    } else if (arg == "--allow-host") {
      if (i + 1 == args.size() || std::string_view(args[i + 1]).empty()) {
        error = "option --allow-host needs an argument NAME";
        return false;
      }
      options.allowed_hosts.emplace_back(args[++i]);
    } else {
      shared.push_back(args[i]);
    }
  }
  return parse_front_end_options(shared, options.shared, error);
}

std::string_view usage_text() {
  return "Usage: varnek-web [--listen ADDRESS:PORT] [--allow-host NAME]... [--database CONNINFO]\n"
         "                  [--timeout SECONDS]\n"
         "\n"
         "Serves a page and a JSON API that translate questions about a shop\n"
         "database into SQL, with the fact file varnek.dba of the working directory.\n"
         "\n"
         "Options:\n"
         "  -l, --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8080;\n"
         "                             port 0 picks a free one)\n"
         "      --allow-host NAME      also answer requests whose Host is NAME (by\n"
         "                             default only the listening address and\n"
         "                             localhost)\n"
         "  -d, --database CONNINFO    answer each question with the rows of its\n"
         "                             statement, run read-only on this PostgreSQL\n"
         "                             database (a connection string, a URI or a\n"
         "                             database name; libpq's PG* variables apply)\n"
         "      --timeout SECONDS      cancel a statement that runs longer (default 10)\n"
         "      --help                 show this text and exit\n"
         "      --version              show the version and exit\n"
         "\n"
         "The self-test runs once at start; when the fact file cannot be loaded or\n"
         "the self-test fails, the program does not start. Ctrl+C or SIGTERM stops\n"
         "it after the requests in flight.\n"
         "\n"
         "Exit status: 0 after a stop, 1 when it cannot listen or reach the database,\n"
         "2 for a bad command\n"
         "line, or the status of a run-time error while loading the fact file.\n";
}

}  // namespace varnek::web
