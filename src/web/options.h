#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend_shared/front_end_options.h"
#include "util/command_line_parser.h"

namespace varnek::web {

/// Where the program listens unless --listen says otherwise.
inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8080;

/// What the command line asks for.
struct Options {
  std::string host = std::string(kDefaultHost);
  int port = kDefaultPort;  // 0: any free port
  /// Names besides the listening address and "localhost" that a request's
  /// Host header may give (--allow-host, any number of times).
  std::vector<std::string> allowed_hosts;
  /// --database, --timeout, --help and --version, as the dialogue programs read them.
  FrontEndOptions shared;
};

/// The command line of varnek-web: --listen ADDRESS:PORT (also -l),
/// --allow-host NAME, the dialogue programs' options, and no operands.
CommandLineSyntax web_syntax(Options& options);

/// Reads the arguments after the program name by web_syntax. Returns false
/// with a one-line `error` for an argument it cannot use.
bool parse_options(std::span<const char* const> args, Options& options, std::string& error);

/// Splits "ADDRESS:PORT" (the address may be an IPv6 one in brackets). Returns
/// false when there is no port or it is not a number from 0 to 65535.
bool parse_listen_address(std::string_view text, std::string& host, int& port);

/// The text of --help.
std::string usage_text();

}  // namespace varnek::web
