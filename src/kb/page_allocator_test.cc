#include "kb/page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace varnek {
namespace {

// Arrays keep their contents while they grow from heap blocks to mapped ones
// and back through copies, and while they shrink.
TEST(PageAllocatorTest, ArraysKeepTheirContentsAcrossBothKindsOfBlock) {
  Store<std::uint32_t> numbers;
  ByteStore bytes;
  const std::uint32_t kCount = 300000;  // well past the mapped size
  for (std::uint32_t i = 0; i < kCount; ++i) {
    numbers.push_back(i * 7);
    bytes.push_back(static_cast<char>('a' + i % 26));
  }
  Store<std::uint32_t> copy = numbers;
  for (std::uint32_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(copy[i], i * 7);
    ASSERT_EQ(bytes[i], static_cast<char>('a' + i % 26));
  }
  copy.resize(10);
  copy.shrink_to_fit();
  EXPECT_EQ(copy, (Store<std::uint32_t>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63}));
  EXPECT_EQ(numbers.size(), kCount);
}

}  // namespace
}  // namespace varnek
