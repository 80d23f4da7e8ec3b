#include "answers/database_answerer.h"

#include "answers/result_text.h"
#include "console/orderly_exit.h"

namespace varnek {

void DatabaseAnswerer::answer(std::string_view sql, Console& console) {
  StatementResult result = database_.run(sql, wait_);
  if (result.cancelled) RUN_ExitZero();
  console.write(result_text(result));
}

}  // namespace varnek
