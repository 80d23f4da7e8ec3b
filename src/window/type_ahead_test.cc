/*
 * Exercises TypeAhead only through push, pop, size and empty: bytes come out in the order they
 * went in, the 64-byte limit, reuse of freed room as the storage wraps, and all-or-nothing pushes
 * of multi-byte characters; drain pops until pop returns nothing.
 */
#include "window/type_ahead.h"

#include <string>

#include "gtest/gtest.h"

namespace varnek {
namespace {

std::string drain(TypeAhead& queue) {
  std::string bytes;
  while (std::optional<unsigned char> byte = queue.pop()) bytes.push_back(static_cast<char>(*byte));
  return bytes;
}

TEST(TypeAheadTest, KeepsOrderAndDropsWhatComesWhenFull) {
  TypeAhead queue;
  std::string typed;
  // Seventy consecutive single-byte keys from '!' up: pushes 0 to 63 fit, and the last six are
  // refused without entering the queue.
  for (int i = 0; i < 70; ++i) {
    char key = static_cast<char>('!' + i);
    EXPECT_EQ(queue.push(std::string(1, key)), i < 64) << i;
    typed.push_back(key);
  }
  EXPECT_EQ(queue.size(), 64u);
  EXPECT_EQ(drain(queue), typed.substr(0, 64));
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.pop().has_value());
}

TEST(TypeAheadTest, RoomFreedByReadingIsUsedAgainInOrder) {
  // Typing and reading in turn round the queue's storage many times.
  TypeAhead queue;
  std::string typed;
  std::string read;
  for (int i = 0; i < 300; ++i) {
    char key = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(queue.push(std::string(1, key))) << i;
    typed.push_back(key);
    // From the 51st push on, each push is matched by one pop, so the queue stays at 50 bytes while
    // 300 bytes pass through 64 slots.
    if (i >= 50) read.push_back(static_cast<char>(*queue.pop()));
  }
  EXPECT_EQ(queue.size(), 50u);
  read += drain(queue);
  EXPECT_EQ(read, typed);
}

TEST(TypeAheadTest, ACharacterOfSeveralBytesGoesInWholeOrNotAtAll) {
  TypeAhead queue;
  ASSERT_TRUE(queue.push(std::string(63, 'x')));
  // One free slot cannot take a two-byte character, so neither byte is stored; a one-byte
  // character still fills the slot.
  EXPECT_FALSE(queue.push("\xc3\xa9"));
  EXPECT_EQ(queue.size(), 63u);
  EXPECT_TRUE(queue.push("\x1b"));
  EXPECT_EQ(drain(queue), std::string(63, 'x') + "\x1b");
  EXPECT_TRUE(queue.push("\xc3\xa9"));
  EXPECT_EQ(drain(queue), "\xc3\xa9");
}

}  // namespace
}  // namespace varnek
