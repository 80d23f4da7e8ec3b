#include "frontend_shared/command_line.h"

#include <cstdio>
#include <span>
#include <string>

#include "frontend_shared/front_end_options.h"
#include "frontend_shared/program_line.h"

namespace varnek {
namespace {

// True only when every byte was written and the flush succeeded.
bool write_out(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, const ProgramCommandLine& program) {
  // argv[0] is the program's name and is skipped; an argc of 0 gives an empty list instead of a
  // negative count.
  std::span<const char* const> args(argv + (argc > 0 ? 1 : 0),
                                    static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  std::string error;
  if (!parse_command_line(program.syntax, args, error)) {
    write_program_line(program.name, error);
    std::string hint = usage_line(program.name, program.syntax) + "Try '" +
                       std::string(program.name) + " --help' for more.\n";
    std::fputs(hint.c_str(), stderr);
    return kExitBadCommandLine;
  }
  // Help is checked before version, so a command line with both prints only the help text.
  if (program.help != nullptr && *program.help) {
    return write_out(program.help_text()) ? 0 : kExitFailed;
  }
  if (program.version != nullptr && *program.version) {
    return write_out(front_end_version(program.name)) ? 0 : kExitFailed;
  }
  return std::nullopt;
}

}  // namespace varnek
