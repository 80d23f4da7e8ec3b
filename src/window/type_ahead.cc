/*
 * A ring of kCapacity bytes: push adds a character's bytes at the end, pop takes one byte from the
 * front.
 */
#include "window/type_ahead.h"

namespace varnek {

bool TypeAhead::push(std::string_view character) {
  // A character that does not fit whole is refused, so none is split.
  if (character.size() > kCapacity - size_) return false;
  for (char byte : character) {
    bytes_[(first_ + size_) % kCapacity] = static_cast<unsigned char>(byte);
    ++size_;
  }
  return true;
}

std::optional<unsigned char> TypeAhead::pop() {
  if (size_ == 0) return std::nullopt;
  unsigned char byte = bytes_[first_];
  first_ = (first_ + 1) % kCapacity;
  --size_;
  return byte;
}

}  // namespace varnek
