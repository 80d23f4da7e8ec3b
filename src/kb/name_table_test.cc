#include "kb/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// Names of every length up to 40 bytes, each also changed in one byte at every
// position: names that share their first and last bytes, their length and
// often their hash slot must still be told apart, through every growth of the
// table.
std::vector<std::string> names_differing_in_one_byte() {
  std::vector<std::string> names;
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
    names.push_back(name);
    for (std::size_t i = 0; i < length; ++i) {
      std::string changed = name;
      changed[i] = '\0';
      names.push_back(changed);
    }
  }
  return names;
}

TEST(NameTableTest, NumbersEachDistinctNameOnceInOrderOfFirstAppearance) {
  std::vector<std::string> names = names_differing_in_one_byte();
  for (int i = 0; i < 3000; ++i) {
    names.emplace_back(1, 'n');
    names.back() += std::to_string(i);
  }
  // Room made up front, or part way with names already in, for fewer names
  // than come, as many, or far more: the numbers stay the same.
  struct Reserve {
    std::size_t after;
    std::size_t count;
  };
  for (Reserve reserve : {Reserve{0, 0}, Reserve{0, 100}, Reserve{0, names.size()},
                          Reserve{500, names.size()}, Reserve{500, 10 * names.size()}}) {
    SCOPED_TRACE("reserve " + std::to_string(reserve.count) + " after " +
                 std::to_string(reserve.after));
    NameTable table;
    for (std::size_t id = 0; id < names.size(); ++id) {
      if (id == reserve.after) table.reserve(reserve.count);
      ASSERT_FALSE(table.find(names[id])) << id;
      ASSERT_EQ(table.intern(names[id]), id);
    }
    ASSERT_EQ(table.size(), names.size());
    for (std::size_t id = 0; id < names.size(); ++id) {
      EXPECT_EQ(table.intern(names[id]), id);
      EXPECT_EQ(table.find(names[id]), id);
      EXPECT_EQ(table.name(static_cast<NameTable::Id>(id)), names[id]);
    }
    EXPECT_EQ(table.size(), names.size());
    EXPECT_FALSE(table.find("n3000"));
    EXPECT_FALSE(table.find(std::string(41, 'a')));
  }
}

}  // namespace
}  // namespace varnek
