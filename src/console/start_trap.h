#pragma once

#include "console/console.h"
#include "console/message_catalogue.h"
#include "util/function_ref.h"

namespace varnek {

/// Runs `dialogue` under start-up's trap and returns the process exit status:
/// - 0 when the dialogue returns;
/// - after a run-time error, the error's report is written to `console` and the
///   status is exit_status_for_error(number). Running out of memory is error 1001,
///   or 1002 inside as_knowledge_loading. If making or writing the report fails,
///   the report is abandoned silently and the status stays the error's;
/// - after an orderly exit (RUN_Exit), its status, with nothing reported. An
///   orderly exit while the report is written abandons the report and wins.
/// Other exceptions are not caught: they are faults of the program itself.
int run_under_trap(Console& console, const MessageCatalogue& catalogue,
                   FunctionRef<void(Console&)> dialogue);

/// Runs `load`, the loading of the knowledge base. Running out of memory inside it
/// raises error 1002 (the long-lived memory cannot grow) at the call site
/// recorded last, instead of the 1001 of a question's work.
void as_knowledge_loading(FunctionRef<void()> load);

}  // namespace varnek
