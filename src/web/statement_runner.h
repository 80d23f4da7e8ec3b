#pragma once

#include <string_view>

#include "answers/statement_result.h"

namespace varnek::web {

/// Where the API runs a translated question's statement to answer it with
/// rows. May be called from any number of threads at once.
class StatementRunner {
 public:
  virtual ~StatementRunner() = default;

  /// Runs `sql` read-only and returns its columns and first rows, or its error.
  virtual StatementResult run(std::string_view sql) = 0;
};

}  // namespace varnek::web
