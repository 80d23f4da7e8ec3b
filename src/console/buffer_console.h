#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek {

/// A console held in memory: writes collect in `output()`, reads take the queued
/// lines in order and fail once they are used up; diagnostics collect apart. Used by tests and
/// fuzzers.
class BufferConsole : public Console {
 public:
  BufferConsole() = default;
  explicit BufferConsole(std::deque<std::string> lines) : lines_(std::move(lines)) {}

  void write(std::string_view text) override { output_.append(text); }

  bool read_line(std::string& line) override {
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }

  void write_diagnostic(std::string_view line) override { diagnostics_.append(line); }

  const std::string& output() const { return output_; }
  /// The diagnostic lines written so far, in order.
  const std::string& diagnostics() const { return diagnostics_; }
  void clear() { output_.clear(); }

 private:
  std::deque<std::string> lines_;
  std::string output_;
  std::string diagnostics_;
};

}  // namespace varnek
