#pragma once

#include <optional>

#include "answers/database.h"
#include "answers/socket_wait.h"
#include "console/console.h"
#include "console/message_catalogue.h"
#include "frontend_shared/command_line.h"
#include "frontend_shared/front_end_options.h"

namespace varnek {

/// The first steps of a dialogue program (varnek, varnek-window): a closed
/// standard file gets /dev/null before anything opens a file or a connection,
/// the command line is read into `options`, and the database it names, if
/// any, is connected. Returns the exit status when the program ends here.
std::optional<int> start_dialogue_program(int argc, char** argv, const ProgramText& program,
                                          FrontEndOptions& options, Database& database);

/// Runs the dialogue on `console` under the stack guard; when `options` name a
/// database, each typed question's rows come from `database`, waited for
/// through `wait` (the console itself). Returns the exit status.
int run_dialogue_program(Console& console, SocketWait& wait, const MessageCatalogue& catalogue,
                         const FrontEndOptions& options, Database& database);

}  // namespace varnek
