// The terminal and pipe program: the command line, start-up, the dialogue
// under the error trap, and the exit status.
#include <optional>

#include "answers/database.h"
#include "answers/database_answerer.h"
#include "console/message_catalogue.h"
#include "driver/dialogue.h"
#include "frontend/signals.h"
#include "frontend/stdio_console.h"
#include "frontend_shared/command_line.h"
#include "frontend_shared/program_path.h"
#include "frontend_shared/stack_guard.h"
#include "frontend_shared/standard_files.h"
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
  // Before anything opens a file or a connection, so that none takes a closed
  // standard file's place.
  open_closed_standard_files();
  FrontEndOptions options;
  if (std::optional<int> status = read_command_line(argc, argv, kProgram, options)) return *status;
  // Connected before the break key is taken over, so that Ctrl+C ends a
  // connection attempt that hangs at once, with nothing written.
  Database database;
  if (options.database && !connect_database(kProgram.name, options, database)) return kExitFailed;
  // Next, so that a break key from now on ends the program in order.
  install_signal_handlers();
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  StdioConsole console(program_file().string());
  DatabaseAnswerer answerer(database, console);
  Answerer* answers = options.database ? &answerer : nullptr;
  int status =
      run_with_stack_guard(console, catalogue, [answers](Console& c) { run_dialogue(c, answers); });
  return console.finish(status);
}
