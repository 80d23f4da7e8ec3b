/*
 * Holds the two halves of a dialogue program. start_dialogue_program fills the options from the
 * command line and may connect the database, and it returns a status when the program should end
 * right there. run_dialogue_program then runs the dialogue under the stack guard, and it answers
 * typed questions from the database only when the options name one.
 */
#include "frontend_shared/dialogue_program.h"

#include "answers/database_answerer.h"
#include "driver/dialogue.h"
#include "frontend_shared/database_connection.h"
#include "frontend_shared/stack_guard.h"
#include "frontend_shared/standard_files.h"

namespace varnek {

std::optional<int> start_dialogue_program(int argc, char** argv, const ProgramText& program,
                                          FrontEndOptions& options, Database& database) {
  // Done first, so that no file or connection opened later takes a closed standard file's number.
  open_closed_standard_files();
  ProgramCommandLine command_line{
      program.name, front_end_syntax(options), &options.help, &options.version,
      [&program] { return front_end_usage(program.name, program.about, program.failure); }};
  if (std::optional<int> status = read_command_line(argc, argv, command_line)) return status;
  // A connection is tried only when the options name a database; any failure ends the program with
  // kExitFailed.
  if (options.database && !connect_database(program.name, options, database)) return kExitFailed;
  return std::nullopt;
}

int run_dialogue_program(Console& console, SocketWait& wait, const MessageCatalogue& catalogue,
                         const FrontEndOptions& options, Database& database) {
  DatabaseAnswerer answerer(database, wait);
  // Without a database, the dialogue gets a null answerer, so the questions are only translated.
  Answerer* answers = options.database ? &answerer : nullptr;
  return run_with_stack_guard(console, catalogue,
                              [answers](Console& c) { run_dialogue(c, answers); });
}

}  // namespace varnek
