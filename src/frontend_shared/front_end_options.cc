#include "frontend_shared/front_end_options.h"

#include <charconv>

#include "util/option_value.h"

namespace varnek {
namespace {

bool read_seconds(std::string_view text, int& seconds, std::string& error) {
  int value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || text.starts_with('+') ||
      value < 1 || value > kMaxTimeoutSeconds) {
    error = "--timeout needs a whole number of seconds from 1 to " +
            std::to_string(kMaxTimeoutSeconds) + ", not \"" + std::string(text) + "\"";
    return false;
  }
  seconds = value;
  return true;
}

}  // namespace

bool parse_front_end_options(std::span<const char* const> args, FrontEndOptions& options,
                             std::string& error) {
  error.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string value;
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (take_option_value("--database", "-d", args, i, value, error)) {
      if (error.empty()) options.database = value;
    } else if (take_option_value("--timeout", "", args, i, value, error)) {
      if (error.empty()) read_seconds(value, options.timeout_seconds, error);
    } else if (arg.starts_with('-')) {
      error = "unknown option " + std::string(arg);
    } else {
      error = "unexpected argument " + std::string(arg);
    }
    if (!error.empty()) return false;
  }
  return true;
}

std::string front_end_usage(std::string_view name, std::string_view about,
                            std::string_view failure) {
  std::string text =
      "Usage: " + std::string(name) + " [--database CONNINFO] [--timeout SECONDS]\n\n";
  text += about;
  text += R"(
Everything it knows about words and about the database comes from the fact
file varnek.dba in the working directory.

  -d, --database CONNINFO  run the statement of each question typed at the
                           prompt on this PostgreSQL database and show its
                           rows: a connection string, a URI or a database
                           name, with libpq's PG* environment variables for
                           the rest; read-only, never the self-test's
      --timeout SECONDS    cancel a statement that runs longer (default )";
  text += std::to_string(kDefaultTimeoutSeconds);
  text += R"()
      --help               print this text and exit
      --version            print the version and exit

Exit status:
  0  the dialogue ended: quit, an empty line, a question that does not
     translate (in the classic language), Escape, the end of the input or
     the break key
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
  return std::string(name) + " " VARNEK_VERSION "\n";
}

}  // namespace varnek
