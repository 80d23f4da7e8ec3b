#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnek::web {

/// What the command line asks for.
struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  bool help = false;
  bool version = false;
};

/// Reads the arguments after the program name. Returns false with a one-line
/// `error` for an unknown option, a missing argument or a bad address.
bool parse_options(std::span<const char* const> args, Options& options, std::string& error);

/// Splits "ADDRESS:PORT" (the address may be an IPv6 one in brackets). Returns
/// false when there is no port or it is not a number from 0 to 65535.
bool parse_listen_address(std::string_view text, std::string& host, int& port);

/// The text of --help.
std::string_view usage_text();

/// The line of --version.
std::string_view version_text();

}  // namespace varnek::web
