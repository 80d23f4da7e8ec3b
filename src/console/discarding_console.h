#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek {

/// A console that shows nothing and has no lines to read: for running a stage
/// whose messages nobody sees, such as a question tried only to learn whether
/// it translates.
class DiscardingConsole : public Console {
 public:
  void write(std::string_view) override {}
  bool read_line(std::string&) override { return false; }
};

}  // namespace varnek
