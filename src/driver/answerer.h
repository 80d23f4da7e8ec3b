#pragma once

#include <string_view>

#include "console/console.h"

namespace varnek {

/// What the prompt loop does with the statement of each question it translates,
/// once the statement's line is written: a front end connected to a database
/// runs it and writes the rows. The self-test's statements never come here.
class Answerer {
 public:
  virtual ~Answerer() = default;

  /// Answers `sql`, the statement just written after "SQL query: " and a line
  /// end. May write to `console`; whatever it writes should end with a line end.
  virtual void answer(std::string_view sql, Console& console) = 0;
};

}  // namespace varnek
