// The console window program: the command line, start-up, the dialogue in its
// own window under the error trap, the inactive window after the end, and the
// exit status.
#include <cstdio>
#include <optional>
#include <string>

#include "answers/database.h"
#include "console/message_catalogue.h"
#include "frontend_shared/dialogue_program.h"
#include "frontend_shared/program_path.h"
#include "text/char_class.h"
#include "window/console_window.h"
#include "window/window_console.h"

namespace {

// The exit status when there is no display to show the window on.
constexpr int kNoDisplayStatus = 1;

constexpr varnek::ProgramText kProgram = {
    "varnek-window",
    "Runs varnek's dialogue in a console window of its own: thirteen sample\n"
    "questions first, as a self-test, then each question typed in the window\n"
    "is translated into an SQL SELECT statement. With --database it also shows\n"
    "the rows of each typed question's statement, in a fixed-width font.\n",
    "the database cannot be reached, or there is no X display",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace varnek;
  FrontEndOptions options;
  Database database;
  if (std::optional<int> status = start_dialogue_program(argc, argv, kProgram, options, database)) {
    return *status;
  }
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  std::string error;
  if (!ConsoleWindow::open_display(error)) {
    std::fprintf(stderr, "varnek-window: %s\n", error.c_str());
    return kNoDisplayStatus;
  }
  ConsoleWindow window(program_file().string());
  if (options.database) window.use_fixed_width_font();
  WindowConsole console(window);
  return console.finish(run_dialogue_program(console, console, catalogue, options, database));
}
