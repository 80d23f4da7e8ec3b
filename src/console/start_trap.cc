#include "console/start_trap.h"

#include <new>
#include <optional>

#include "console/error_report.h"
#include "console/orderly_exit.h"
#include "console/run_error.h"

namespace varnek {

int run_under_trap(Console& console, const MessageCatalogue& catalogue,
                   FunctionRef<void(Console&)> dialogue) {
  std::optional<RunError> error;
  try {
    dialogue(console);
    return 0;
  } catch (const RunError& raised) {
    error = raised;
  } catch (const std::bad_alloc&) {
    error = RunError(kErrQuestionMemory, RUN_CurrentCursor(), 0);
  } catch (const OrderlyExit& exit) {
    return exit.status();
  }
  // Reported outside the handlers, so the memory of the caught exception is free
  // again for the report.
  try {
    ERR_ReportLevel1(console, catalogue, *error);
  } catch (const OrderlyExit& exit) {
    // The break key while the report is written ends the program at once.
    return exit.status();
  } catch (...) {
    // A further error while reporting abandons the report; the program still
    // ends with the first error's status.
  }
  return exit_status_for_error(error->number());
}

void as_knowledge_loading(FunctionRef<void()> load) {
  try {
    load();
  } catch (const std::bad_alloc&) {
    RUN_Error(kErrKnowledgeMemory);
  }
}

}  // namespace varnek
