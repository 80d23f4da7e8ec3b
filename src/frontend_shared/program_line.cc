/*
 * Builds the whole line in one string and writes it to standard error with a single fputs call.
 */
#include "frontend_shared/program_line.h"

#include <cstdio>
#include <string>

#include "answers/shown_text.h"

namespace varnek {

void write_program_line(std::string_view program, std::string_view sentence) {
  std::string line = std::string(program) + ": " + shown_text(sentence) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace varnek
