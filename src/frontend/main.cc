// The terminal and pipe program: start-up, the dialogue under the error trap,
// and the exit status.
#include "console/message_catalogue.h"
#include "driver/dialogue.h"
#include "frontend/program_path.h"
#include "frontend/stack_guard.h"
#include "frontend/stdio_console.h"
#include "text/char_class.h"

int main() {
  using namespace varnek;
  MessageCatalogue catalogue =
      ERR_Init(program_directory(), VARNEK_CATALOGUE_NAME, search_path_variable());
  CH_Init();
  StdioConsole console;
  int status = run_with_stack_guard(console, catalogue, [](Console& c) { run_dialogue(c); });
  console.flush();
  return status;
}
