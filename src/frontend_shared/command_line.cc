#include "frontend_shared/command_line.h"

#include <cstdio>
#include <span>
#include <string>

#include "answers/shown_text.h"

namespace varnek {
namespace {

void say(std::string_view name, const std::string& sentence) {
  std::string line = std::string(name) + ": " + shown_text(sentence) + "\n";
  std::fputs(line.c_str(), stderr);
}

bool write_out(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, const ProgramText& program,
                                     FrontEndOptions& options) {
  std::span<const char* const> args(argv + (argc > 0 ? 1 : 0),
                                    static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  std::string error;
  if (!parse_front_end_options(args, options, error)) {
    say(program.name, error);
    std::string usage = front_end_usage(program.name, program.about, program.failure);
    std::string hint = usage.substr(0, usage.find('\n') + 1) + "Try '" + std::string(program.name) +
                       " --help' for more.\n";
    std::fputs(hint.c_str(), stderr);
    return kExitBadCommandLine;
  }
  if (options.help) {
    return write_out(front_end_usage(program.name, program.about, program.failure)) ? 0
                                                                                    : kExitFailed;
  }
  if (options.version) return write_out(front_end_version(program.name)) ? 0 : kExitFailed;
  return std::nullopt;
}

bool connect_database(std::string_view name, const FrontEndOptions& options, Database& database,
                      SocketWait& wait) {
  std::string error;
  if (!Database::built_in()) {
    database.connect(*options.database, wait, error);
    say(name, "--database is not built in: " + error);
    return false;
  }
  if (!database.connect(*options.database, wait, error)) {
    say(name, "cannot connect to the database: " + error);
    return false;
  }
  database.set_timeout(options.timeout_seconds);
  return true;
}

}  // namespace varnek
