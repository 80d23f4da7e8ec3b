#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace varnek {

/// The keys typed ahead of the line reader: a first-in-first-out queue of at most
/// kCapacity bytes. A character typed while there is no room for it is dropped.
class TypeAhead {
 public:
  static constexpr std::size_t kCapacity = 64;

  /// Adds the bytes of one typed character (several for a character that the
  /// keyboard gives in UTF-8), all of them or, when they do not fit, none.
  /// Returns false when the character was dropped.
  bool push(std::string_view character);

  /// Takes the oldest byte, or nothing when the queue is empty.
  std::optional<unsigned char> pop();

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  std::array<unsigned char, kCapacity> bytes_{};
  std::size_t first_ = 0;  // where the oldest byte is
  std::size_t size_ = 0;
};

}  // namespace varnek
