#pragma once

#include <algorithm>
#include <chrono>
#include <climits>

namespace varnek {

/// A point in time by which a wait on the database is over.
class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  /// The deadline `milliseconds` from now.
  explicit Deadline(long long milliseconds)
      : at_(Clock::now() + std::chrono::milliseconds(milliseconds)) {}

  /// True iff the deadline has come.
  bool passed() const { return Clock::now() >= at_; }

  /// The milliseconds left, rounded up and at most INT_MAX; 0 once passed.
  int remaining_ms() const {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(at_ - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  }

 private:
  Clock::time_point at_;
};

}  // namespace varnek
