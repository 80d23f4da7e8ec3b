/*
 * Writes to standard output and reads lines from standard input through C stdio, flushing before
 * each read so a prompt shows first.
 */
#include "frontend/stdio_console.h"

namespace varnek {

void StdioConsole::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void StdioConsole::flush() { std::fflush(stdout); }

bool StdioConsole::read_line(std::string& line) {
  flush();
  line.clear();
  int c = std::getc(stdin);
  // Only an end of input before any byte fails; a last line without a line feed is still returned.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::getc(stdin);
  }
  return true;
}

}  // namespace varnek
