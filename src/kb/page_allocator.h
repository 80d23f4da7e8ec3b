#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace varnek {

/// An allocator for the knowledge base's large arrays: a block of at least
/// kMinMappedBytes is mapped from the system on its own and given back whole
/// when it is freed; smaller ones come from operator new. An array that grows
/// by doubling thus returns each old block at once, instead of leaving it in
/// the heap, where it would stay counted in the process's memory after loading.
template <class T>
class PageAllocator {
 public:
  using value_type = T;
  static constexpr std::size_t kMinMappedBytes = 64 * 1024;

  PageAllocator() = default;
  template <class U>
  PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    std::size_t bytes = n * sizeof(T);
    if (bytes < kMinMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes < kMinMappedBytes) {
      ::operator delete(block);
    } else {
      ::munmap(block, bytes);
    }
  }

  template <class U>
  bool operator==(const PageAllocator<U>&) const {
    return true;
  }
};

/// A growing array of the knowledge base, and its byte string.
template <class T>
using Store = std::vector<T, PageAllocator<T>>;
using ByteStore = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;

}  // namespace varnek
