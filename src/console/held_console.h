#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek {

/// A console that holds back what is written to it, up to `limit` bytes, so
/// that the writer's text can be passed on later or dropped. Beyond the limit
/// it only notes that more came (the writer can then be asked again, straight
/// to the real console), so that holding costs bounded memory. Reading fails.
class HeldConsole : public Console {
 public:
  explicit HeldConsole(std::size_t limit) : limit_(limit) {}

  void write(std::string_view text) override {
    if (overflowed_ || held_.size() + text.size() > limit_) {
      overflowed_ = true;
      return;
    }
    held_.append(text);
  }
  bool read_line(std::string&) override { return false; }

  /// True iff everything written is held: no more than the limit came.
  bool complete() const { return !overflowed_; }
  /// What was written, when complete().
  const std::string& held() const { return held_; }
  /// Forgets what was written; the storage is kept.
  void clear() {
    held_.clear();
    overflowed_ = false;
  }

 private:
  std::size_t limit_;
  std::string held_;
  bool overflowed_ = false;
};

}  // namespace varnek
