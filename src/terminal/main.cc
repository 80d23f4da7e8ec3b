// The terminal and pipe program: the command line, start-up, the dialogue
// under the error trap, and the exit status.
#include <optional>

#include "answers/database.h"
#include "console/message_catalogue.h"
#include "frontend_shared/dialogue_program.h"
#include "frontend_shared/program_path.h"
#include "terminal/signals.h"
#include "terminal/stdio_console.h"
#include "text/char_class.h"

namespace {

constexpr varnek::ProgramText kProgram = {
    "varnek",
    "Translates simple English questions about a database into SQL SELECT\n"
    "statements: thirteen sample questions first, as a self-test, then each\n"
    "question typed at the prompt. With --database it also shows the rows of\n"
    "each typed question's statement.\n",
    "the database cannot be reached",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace varnek;
  FrontEndOptions options;
  // Connected before the break key is taken over, so that Ctrl+C ends a
  // connection attempt that hangs at once, with nothing written.
  Database database;
  if (std::optional<int> status = start_dialogue_program(argc, argv, kProgram, options, database)) {
    return *status;
  }
  // Next, so that a break key from now on ends the program in order.
  install_signal_handlers();
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  StdioConsole console(program_file().string());
  return console.finish(run_dialogue_program(console, console, catalogue, options, database));
}
