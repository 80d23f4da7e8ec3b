#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/message_catalogue.h"
#include "console/run_error.h"

namespace varnek {

// Legacy names, in plain words (ERR_: the error messages):
//   ERR_ReportLevel1  writes the report of a run-time error

/// Replaces `out` with the report text of an error raised at `site`:
/// "\nPROGRAM ERROR. Module:<module> Pos:<pos>\n Message:<message>\n".
/// Allocates nothing when `out` already has the capacity for it.
void render_report(std::string& out, const CallSite& site, std::string_view message);

/// Writes the report of `error` to the console as one text, with the message
/// text that `catalogue` gives for it (error_message). An error on a line of the
/// fact file is then also noted as a diagnostic: "FILE:LINE: MESSAGE\n".
void ERR_ReportLevel1(Console& console, const MessageCatalogue& catalogue, const RunError& error);

}  // namespace varnek
