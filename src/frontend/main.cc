#include "console/run_error.h"
#include "driver/dialogue.h"
#include "frontend/stdio_console.h"
#include "text/char_class.h"

int main() {
  varnek::CH_Init();
  varnek::StdioConsole console;
  int status = 0;
  try {
    varnek::run_dialogue(console);
  } catch (const varnek::RunError& error) {
    status = varnek::exit_status_for_error(error.number());
  }
  console.flush();
  return status;
}
