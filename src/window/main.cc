// The console window program: start-up, the dialogue in its own window under
// the error trap, the inactive window after the end, and the exit status.
#include <cstdio>
#include <string>

#include "console/message_catalogue.h"
#include "driver/dialogue.h"
#include "frontend_shared/program_path.h"
#include "frontend_shared/stack_guard.h"
#include "frontend_shared/standard_files.h"
#include "text/char_class.h"
#include "window/console_window.h"
#include "window/window_console.h"

namespace {

// The exit status when there is no display to show the window on.
constexpr int kNoDisplayStatus = 1;

}  // namespace

int main() {
  using namespace varnek;
  // Before anything opens a file, so that none takes a closed standard file's place.
  open_closed_standard_files();
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  std::string error;
  if (!ConsoleWindow::open_display(error)) {
    std::fprintf(stderr, "varnek-window: %s\n", error.c_str());
    return kNoDisplayStatus;
  }
  ConsoleWindow window(program_file().string());
  WindowConsole console(window);
  int status = run_with_stack_guard(console, catalogue, [](Console& c) { run_dialogue(c); });
  return console.finish(status);
}
