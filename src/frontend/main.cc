// The terminal and pipe program: start-up, the dialogue under the error trap,
// and the exit status.
#include "console/message_catalogue.h"
#include "driver/dialogue.h"
#include "frontend/signals.h"
#include "frontend/stdio_console.h"
#include "frontend_shared/program_path.h"
#include "frontend_shared/stack_guard.h"
#include "frontend_shared/standard_files.h"
#include "text/char_class.h"

int main() {
  using namespace varnek;
  // Before anything opens a file, so that none takes a closed standard file's place.
  open_closed_standard_files();
  // Next, so that a break key from now on ends the program in order.
  install_signal_handlers();
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  StdioConsole console(program_file().string());
  int status = run_with_stack_guard(console, catalogue, [](Console& c) { run_dialogue(c); });
  return console.finish(status);
}
