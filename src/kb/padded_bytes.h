#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

class FactFile;
class PaddedBuffer;

/// Bytes that a reader may load a block at a time: kPadding readable bytes
/// follow the last of them. Only the fact file (over its buffer) and a
/// PaddedBuffer (over its own copy) make them, so no other bytes can be passed
/// off as padded.
class PaddedBytes {
 public:
  static constexpr std::size_t kPadding = 16;

  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  std::string_view view() const { return bytes_; }

  /// The bytes from `offset` on, followed by the same padding.
  /// REQUIRES: offset <= size().
  PaddedBytes from(std::size_t offset) const { return PaddedBytes(bytes_.substr(offset)); }

 private:
  friend class FactFile;
  friend class PaddedBuffer;
  explicit PaddedBytes(std::string_view bytes) : bytes_(bytes) {}

  std::string_view bytes_;
};

/// A copy of some bytes followed by PaddedBytes::kPadding zero bytes: padded
/// bytes made from bytes held anywhere (a line re-read on its own, a test's
/// text). The copy keeps its storage from one assign() to the next.
class PaddedBuffer {
 public:
  PaddedBuffer() = default;
  explicit PaddedBuffer(std::string_view bytes) { assign(bytes); }

  /// Holds a copy of `bytes` followed by `more`, then the padding.
  void assign(std::string_view bytes, std::string_view more = {}) {
    size_ = bytes.size() + more.size();
    storage_.assign(bytes);
    storage_.append(more);
    storage_.append(PaddedBytes::kPadding, '\0');
  }

  /// The bytes held, valid until the next assign() or the buffer's end.
  PaddedBytes bytes() const { return PaddedBytes(std::string_view(storage_.data(), size_)); }

 private:
  std::string storage_ = std::string(PaddedBytes::kPadding, '\0');
  std::size_t size_ = 0;
};

}  // namespace varnek
