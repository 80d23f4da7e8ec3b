#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek {

/// A console on standard input and output: a line feed ends a line, and the
/// end of input makes the read fail. Output is flushed before every read.
class StdioConsole : public Console {
 public:
  void write(std::string_view text) override;
  bool read_line(std::string& line) override;
  void flush();
};

}  // namespace varnek
