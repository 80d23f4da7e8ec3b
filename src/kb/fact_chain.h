#pragma once

#include <cstdint>
#include <vector>

#include "console/run_error.h"
#include "kb/store.h"

namespace varnek {

/// The positions of the facts of one kind grouped by one of their names, each
/// group in ascending (file) order. Walking a group costs only its own facts,
/// so lookups by name keep the order of alternatives and their duplicates.
///
/// Each group is a ring: a name keeps only its last position, and the last
/// position's link leads back to the first, marked as the end. So a fact is
/// appended in constant time with one number per name and one per fact.
class FactChain {
 public:
  static constexpr std::uint32_t kEnd = 0xFFFFFFFF;

  /// Records that the fact at `position` has the name `key`. Raises run-time
  /// error 1002 when there are too many facts to number.
  /// REQUIRES: positions are added in order 0, 1, 2, ..., each once.
  void add(std::uint32_t key, std::uint32_t position) {
    if (position >= kLast) RUN_Error(kErrKnowledgeMemory);
    if (key >= last_.size()) last_.resize(key + 1, kEnd);
    std::uint32_t last = last_[key];
    if (last == kEnd) {
      next_.push_back(position | kLast);  // a ring of one
    } else {
      std::uint32_t first = next_[last];
      next_[last] = position;
      next_.push_back(first);  // the new last leads back to the first
    }
    last_[key] = position;
  }

  /// The first position with name `key`, or kEnd.
  std::uint32_t first(std::uint32_t key) const {
    if (key >= last_.size() || last_[key] == kEnd) return kEnd;
    return next_[last_[key]] & ~kLast;
  }

  /// The next position after `position` with the same name, or kEnd.
  std::uint32_t next(std::uint32_t position) const {
    std::uint32_t next = next_[position];
    return next & kLast ? kEnd : next;
  }

 private:
  // Marks the link from a group's last position back to its first.
  static constexpr std::uint32_t kLast = 0x80000000;

  Store<std::uint32_t> last_;  // per name: its last position, or kEnd
  Store<std::uint32_t> next_;  // per position: the next one in its group
};

}  // namespace varnek
