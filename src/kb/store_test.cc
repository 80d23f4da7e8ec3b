#include "kb/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnek {
namespace {

// Arrays keep their contents while they grow from heap blocks to mapped ones
// and back through copies, and while they shrink.
TEST(StoreTest, ArraysKeepTheirContentsAcrossBothKindsOfBlock) {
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

// Copies and moves of both kinds of block keep the values; the store moved
// from is left empty and usable.
TEST(StoreTest, CopiesAndMovesKeepTheValues) {
  for (std::uint32_t count : {3u, 100000u}) {
    SCOPED_TRACE(count);
    Store<std::uint32_t> numbers;
    for (std::uint32_t i = 0; i < count; ++i) numbers.push_back(i);
    Store<std::uint32_t> copy;
    copy = numbers;
    Store<std::uint32_t> moved(std::move(numbers));
    EXPECT_TRUE(numbers.empty());
    numbers.push_back(5);
    ASSERT_EQ(numbers.size(), 1u);
    Store<std::uint32_t> assigned(7, 1);
    assigned = std::move(moved);
    ASSERT_EQ(assigned.size(), count);
    EXPECT_EQ(assigned, copy);
    EXPECT_EQ(assigned[count - 1], count - 1);
  }
}

// A store made zeros holds zeros whatever it held before; a large one takes
// no page of memory until its values are used.
TEST(StoreTest, ZerosComeWithoutWritingTheirPages) {
  for (std::size_t count : {std::size_t{10}, std::size_t{1} << 20}) {
    SCOPED_TRACE(count);
    Store<std::uint32_t> numbers(count, 9);
    numbers.assign_zeros(count);
    ASSERT_EQ(numbers.size(), count);
    if (count * sizeof(std::uint32_t) >= PageBlocks::kMinMappedBytes) {
      const std::size_t page = 4096;
      std::vector<unsigned char> resident((count * sizeof(std::uint32_t) + page - 1) / page);
      ASSERT_EQ(::mincore(numbers.data(), count * sizeof(std::uint32_t), resident.data()), 0);
      EXPECT_EQ(
          std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }),
          0);
    }
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 0u), static_cast<std::ptrdiff_t>(count));
  }
}

}  // namespace
}  // namespace varnek
