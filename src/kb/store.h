#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace varnek {

/// The blocks behind the knowledge base's large arrays. A block of at least
/// kMinMappedBytes is mapped from the system on its own: it grows in place or
/// is moved by the system without copying (mremap), and goes back whole when
/// it is freed. Smaller ones come from malloc. An array that grows thus never
/// holds two copies of itself, and outgrown blocks do not stay counted in the
/// process's memory after loading; only the pages written to count.
class PageBlocks {
 public:
  static constexpr std::size_t kMinMappedBytes = 64 * 1024;

  /// A block of `bytes` bytes holding the first `kept` bytes of `block` (of
  /// `old_bytes` bytes, or nullptr), which is given up. Throws std::bad_alloc.
  static void* resize(void* block, std::size_t old_bytes, std::size_t kept, std::size_t bytes) {
    bool was_mapped = old_bytes >= kMinMappedBytes;
    bool mapped = bytes >= kMinMappedBytes;
    void* resized;
    if (was_mapped && mapped) {
      resized = ::mremap(block, old_bytes, bytes, MREMAP_MAYMOVE);
      if (resized == MAP_FAILED) throw std::bad_alloc();
      return resized;
    }
    if (!was_mapped && !mapped) {
      resized = std::realloc(block, std::max<std::size_t>(bytes, 1));
      if (resized == nullptr) throw std::bad_alloc();
      return resized;
    }
    resized = allocate(bytes);
    if (kept > 0) std::memcpy(resized, block, kept);
    release(block, old_bytes);
    return resized;
  }

  /// Gives back `block` of `bytes` bytes (nullptr: nothing).
  static void release(void* block, std::size_t bytes) {
    if (bytes >= kMinMappedBytes) {
      ::munmap(block, bytes);
    } else {
      std::free(block);
    }
  }

 private:
  static void* allocate(std::size_t bytes) {
    void* block;
    if (bytes >= kMinMappedBytes) {
      block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (block == MAP_FAILED) throw std::bad_alloc();
    } else {
      block = std::malloc(std::max<std::size_t>(bytes, 1));
      if (block == nullptr) throw std::bad_alloc();
    }
    return block;
  }
};

/// A growing array of the knowledge base, of plain values, in PageBlocks.
template <class T>
class Store {
  static_assert(std::is_trivially_copyable_v<T>, "a Store moves its values as bytes");

 public:
  Store() = default;
  Store(std::size_t count, const T& value) { assign(count, value); }
  Store(std::initializer_list<T> values) {
    reserve(values.size());
    for (const T& value : values) push_back(value);
  }
  Store(const Store& other) { *this = other; }
  Store(Store&& other) noexcept { swap(other); }
  Store& operator=(const Store& other) {
    if (this != &other) {
      clear();
      reserve(other.size_);
      if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
      size_ = other.size_;
    }
    return *this;
  }
  Store& operator=(Store&& other) noexcept {
    Store gone(std::move(*this));
    swap(other);
    return *this;
  }
  ~Store() { PageBlocks::release(data_, capacity_ * sizeof(T)); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(const T& value) {
    if (size_ == capacity_) reserve(capacity_ == 0 ? 16 : capacity_ * 2);
    data_[size_++] = value;
  }

  /// Appends the `count` values at `values`.
  void append(const T* values, std::size_t count) {
    if (size_ + count > capacity_) reserve(std::max(size_ + count, capacity_ * 2));
    if (count > 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
  }

  /// Makes the size `count`, new values being `value`.
  void resize(std::size_t count, const T& value = T{}) {
    if (count > capacity_) reserve(std::max(count, capacity_ * 2));
    for (std::size_t i = size_; i < count; ++i) data_[i] = value;
    size_ = count;
  }

  /// Makes the store `count` values `value`.
  void assign(std::size_t count, const T& value) {
    clear();
    resize(count, value);
  }

  /// Makes the store `count` values of all-zero bytes, in a new block. A
  /// mapped block comes from the system as zeros, so its pages are not written
  /// here: a large table that stays sparse costs only the pages it uses.
  void assign_zeros(std::size_t count) {
    *this = Store();
    reserve(count);
    if (count * sizeof(T) < PageBlocks::kMinMappedBytes) std::memset(data_, 0, count * sizeof(T));
    size_ = count;
  }

  /// Makes room for `count` values in all.
  void reserve(std::size_t count) {
    if (count <= capacity_) return;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    data_ = static_cast<T*>(
        PageBlocks::resize(data_, capacity_ * sizeof(T), size_ * sizeof(T), count * sizeof(T)));
    capacity_ = count;
  }

  void clear() { size_ = 0; }

  /// Gives back the room beyond the values.
  void shrink_to_fit() {
    if (size_ == capacity_) return;
    if (size_ == 0) {
      PageBlocks::release(data_, capacity_ * sizeof(T));
      data_ = nullptr;
    } else {
      data_ = static_cast<T*>(
          PageBlocks::resize(data_, capacity_ * sizeof(T), size_ * sizeof(T), size_ * sizeof(T)));
    }
    capacity_ = size_;
  }

  bool operator==(const Store& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
  }

 private:
  void swap(Store& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

/// The knowledge base's byte string.
using ByteStore = Store<char>;

}  // namespace varnek
