#pragma once

#include <cstdint>
#include <vector>

namespace varnek {

/// The positions of the facts of one kind grouped by one of their names, each
/// group in ascending (file) order. Walking a group costs only its own facts,
/// so lookups by name keep the order of alternatives and their duplicates.
class FactChain {
 public:
  static constexpr std::uint32_t kEnd = 0xFFFFFFFF;

  /// Records that the fact at `position` has the name `key`.
  /// REQUIRES: positions are added in order 0, 1, 2, ..., each once.
  void add(std::uint32_t key, std::uint32_t position) {
    if (key >= head_.size()) {
      head_.resize(key + 1, kEnd);
      tail_.resize(key + 1, kEnd);
    }
    next_.push_back(kEnd);
    if (head_[key] == kEnd) {
      head_[key] = position;
    } else {
      next_[tail_[key]] = position;
    }
    tail_[key] = position;
  }

  /// The first position with name `key`, or kEnd.
  std::uint32_t first(std::uint32_t key) const { return key < head_.size() ? head_[key] : kEnd; }

  /// The next position after `position` with the same name, or kEnd.
  std::uint32_t next(std::uint32_t position) const { return next_[position]; }

 private:
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> tail_;
  std::vector<std::uint32_t> next_;
};

}  // namespace varnek
