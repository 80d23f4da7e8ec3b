#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend_shared/front_end_options.h"

namespace varnek::web {

/// What the command line asks for.
struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  /// Names besides the listening address and "localhost" that a request's
  /// Host header may give (--allow-host, any number of times).
  std::vector<std::string> allowed_hosts;
  /// --database, --timeout, --help and --version, as the dialogue programs read them.
  FrontEndOptions shared;
};

/// Reads the arguments after the program name: --listen ADDRESS:PORT (also
/// -l), --allow-host NAME, and the options of parse_front_end_options. Returns false with a
/// one-line `error` for an unknown option, a missing argument or a bad value.
bool parse_options(std::span<const char* const> args, Options& options, std::string& error);

/// Splits "ADDRESS:PORT" (the address may be an IPv6 one in brackets). Returns
/// false when there is no port or it is not a number from 0 to 65535.
bool parse_listen_address(std::string_view text, std::string& host, int& port);

/// The text of --help.
std::string_view usage_text();

}  // namespace varnek::web
