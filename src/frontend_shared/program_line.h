#pragma once

#include <string_view>

namespace varnek {

/// Writes "PROGRAM: SENTENCE" and a line feed to standard error, with the
/// control bytes of `sentence` (which may hold names from the command line or
/// a server's message) shown escaped.
void write_program_line(std::string_view program, std::string_view sentence);

}  // namespace varnek
