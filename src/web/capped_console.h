#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek::web {

/// A console that keeps the first `limit` bytes written to it and only counts
/// the rest, so that a question whose stages write without end cannot make
/// one answer hold more than that. Reading always fails.
class CappedConsole : public Console {
 public:
  explicit CappedConsole(std::size_t limit) : limit_(limit) {}

  void write(std::string_view text) override;
  bool read_line(std::string&) override { return false; }

  const std::string& kept() const { return kept_; }
  /// The number of bytes written beyond the limit.
  std::size_t dropped() const { return dropped_; }

 private:
  std::size_t limit_;
  std::string kept_;
  std::size_t dropped_ = 0;
};

}  // namespace varnek::web
