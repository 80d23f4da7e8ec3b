#include "kb/fact_chain.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace varnek {
namespace {

std::vector<std::uint32_t> walk(const FactChain& chain, std::uint32_t key) {
  std::vector<std::uint32_t> positions;
  for (std::uint32_t p = chain.first(key); p != FactChain::kEnd; p = chain.next(p)) {
    positions.push_back(p);
  }
  return positions;
}

// Every group walks its own positions in ascending order, whatever the mix of
// names: groups of one, long groups, interleaved groups, and names never added.
TEST(FactChainTest, WalksEachNameInAddingOrder) {
  const std::vector<std::vector<std::uint32_t>> key_lists = {
      {}, {0}, {3, 3, 3}, {0, 1, 0, 2, 1, 0}, {5, 4, 3, 2, 1, 0, 5},
  };
  std::mt19937 random(7);
  std::vector<std::vector<std::uint32_t>> all = key_lists;
  for (int i = 0; i < 20; ++i) {
    std::vector<std::uint32_t> keys(random() % 200);
    for (std::uint32_t& key : keys) key = random() % 16;
    all.push_back(keys);
  }
  for (const std::vector<std::uint32_t>& keys : all) {
    FactChain chain;
    std::vector<std::vector<std::uint32_t>> expected(17);
    for (std::uint32_t p = 0; p < keys.size(); ++p) {
      chain.add(keys[p], p);
      expected[keys[p]].push_back(p);
      // A group can be walked while it grows.
      ASSERT_EQ(walk(chain, keys[p]), expected[keys[p]]);
    }
    for (std::uint32_t key = 0; key < expected.size(); ++key) {
      EXPECT_EQ(walk(chain, key), expected[key]) << "key " << key;
    }
    EXPECT_EQ(walk(chain, 1000), std::vector<std::uint32_t>{});
  }
}

}  // namespace
}  // namespace varnek
