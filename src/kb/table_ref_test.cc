/*
 * Pins down Trail's behaviour through its public calls: byte-exact matching of set names, linking
 * of unset references and undoing those links from a mark, copying of plain-text names, name views
 * that stay put as cells grow and after reset(), and run-time error 1040 on reading an unset name.
 * Each test builds its own Trail, so no state passes between tests.
 */
#include "kb/table_ref.h"

#include <gtest/gtest.h>

#include "console/run_error.h"

namespace varnek {
namespace {

TEST(TrailTest, SetReferencesMatchOnlyTheSameName) {
  Trail trail;
  EXPECT_TRUE(trail.match(trail.new_set("goods"), trail.new_set("goods")));
  EXPECT_FALSE(trail.match(trail.new_set("goods"), trail.new_set("Goods")));
  EXPECT_TRUE(trail.match(trail.new_set(""), trail.new_set("")));
  EXPECT_FALSE(trail.match(trail.new_set(""), trail.new_set("shops")));
  EXPECT_EQ(trail.mark(), 0u) << "comparing set names records nothing";
}

TEST(TrailTest, LinkedUnsetReferencesAreSetTogetherAndUndoneInOrder) {
  Trail trail;
  TableRef a = trail.new_unset();
  TableRef b = trail.new_unset();
  ASSERT_TRUE(trail.match(a, b));
  std::size_t linked = trail.mark();
  ASSERT_TRUE(trail.match(b, b)) << "a reference matches itself without a change";
  EXPECT_EQ(trail.mark(), linked);

  ASSERT_TRUE(trail.match(a, trail.new_set("goods")));
  EXPECT_EQ(trail.name(a), "goods");
  EXPECT_EQ(trail.name(b), "goods");

  // Undoing to `linked` removes only the link made by matching with "goods"; the a–b link was
  // recorded before that mark and survives.
  trail.undo_to(linked);
  EXPECT_FALSE(trail.is_set(a));
  EXPECT_FALSE(trail.is_set(b));
  ASSERT_TRUE(trail.match(a, trail.new_set("shops")));
  EXPECT_EQ(trail.name(b), "shops") << "still linked after undoing the later match";

  // Mark 0 comes before every change, so this also unlinks a from b.
  trail.undo_to(0);
  ASSERT_TRUE(trail.match(a, trail.new_set("goods")));
  EXPECT_FALSE(trail.is_set(b)) << "independent once the link is undone";
}

TEST(TrailTest, MatchNameSetsAnUnsetReferenceToItsOwnCopy) {
  Trail trail;
  TableRef ref = trail.new_unset();
  std::string fact_name = "shops";
  ASSERT_TRUE(trail.match_name(ref, fact_name));
  fact_name = "changed";
  EXPECT_EQ(trail.name(ref), "shops");
  EXPECT_FALSE(trail.match_name(ref, "goods"));
}

TEST(TrailTest, SetGivesTheEndOfTheChainAName) {
  Trail trail;
  TableRef a = trail.new_unset();
  TableRef b = trail.new_unset();
  ASSERT_TRUE(trail.match(a, b));
  trail.set(a, "peoples");
  EXPECT_EQ(trail.name(b), "peoples");
}

TEST(TrailTest, ANameStaysPutWhileReferencesAreAdded) {
  Trail trail;
  TableRef first = trail.new_set("goods");
  std::string_view name = trail.name(first);
  // Each new cell copies the name of the first, while the cells grow.
  for (int i = 0; i < 10000; ++i) trail.match_name(trail.new_unset(), trail.name(first));
  EXPECT_EQ(trail.name(first).data(), name.data());
  EXPECT_EQ(name, "goods");
  // Each loop pass adds two cells after the first at 0: the unset one, and the copy that
  // match_name links it to. Pass 9999 adds cells 19999 and 20000, so cell 2 * 10000 is the last
  // copy.
  TableRef last{static_cast<std::uint32_t>(2 * 10000)};
  EXPECT_EQ(trail.name(last), "goods");

  // After a reset the storage is reused, and a cell may take the name of one before it.
  trail.reset();
  TableRef a = trail.new_set("shops");
  // b's copy is made from a view into a's copy, which must stay readable while the new copy is
  // stored.
  TableRef b = trail.new_set(trail.name(a));
  EXPECT_EQ(trail.name(b), "shops");
}

TEST(TrailTest, ReadingAnUnsetNameRaisesError1040) {
  Trail trail;
  TableRef ref = trail.new_unset();
  try {
    trail.name(ref);
    FAIL() << "no error raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), 1040);
  }
}

}  // namespace
}  // namespace varnek
