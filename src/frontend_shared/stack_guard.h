#pragma once

#include "console/console.h"
#include "console/message_catalogue.h"
#include "util/function_ref.h"

namespace varnek {

/// Runs `dialogue` under start-up's trap (run_under_trap) with the processor
/// stack guarded, and returns the process exit status. When the dialogue exhausts
/// the stack, the program does not crash: the work in progress is abandoned, the
/// report of error 1010 is written to `console` at the call site recorded last, and
/// the status is exit_status_for_error(1010). Memory faults that are not a stack
/// overflow keep the effect they had before. The guard is in place only during the
/// call, on the calling thread; calls do not nest.
///
/// The abandoned frames are not unwound (their destructors do not run): the
/// program is expected to end right after.
int run_with_stack_guard(Console& console, const MessageCatalogue& catalogue,
                         FunctionRef<void(Console&)> dialogue);

}  // namespace varnek
