#include "answers/database_errors.h"

#include <errno.h>

#include <cstdio>
#include <string>

#include "answers/shown_text.h"

namespace varnek {

void log_database_detail(std::string_view detail) {
  if (detail.empty()) return;
  // The name the program was started by, as error(3) writes it.
  std::string line = std::string(program_invocation_short_name) + ": " + shown_text(detail) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace varnek
