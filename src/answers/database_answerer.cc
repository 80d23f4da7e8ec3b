/*
 * Runs each question's statement on the database and writes its rows or error line to the console;
 * a given-up wait ends the program instead.
 */
#include "answers/database_answerer.h"

#include "answers/database_errors.h"
#include "answers/result_text.h"
#include "console/orderly_exit.h"

namespace varnek {

void DatabaseAnswerer::answer(std::string_view sql, Console& console) {
  StatementResult result = database_.run(sql, wait_);
  if (result.cancelled) RUN_ExitZero();
  // The client library's reason goes to standard error only, since it may name hosts; the console
  // shows the fixed text.
  log_database_detail(result.detail);
  console.write(result_text(result));
}

}  // namespace varnek
