/*
 * Tests the list helpers of the join step on plain names and on join records. Names are built from
 * strings and read back as strings, so the results compare as string lists. The cases cover member
 * offering every text-equal element to its continuation, concatlist reversing only its first list,
 * uniqueslist putting new elements in front, and join records that differ in one field or in
 * orientation.
 */
#include "sql/list_helpers.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

using Texts = std::vector<std::string>;

// Names without numbers, viewing `texts`.
NameList names(const Texts& texts) {
  NameList list;
  for (const std::string& text : texts) list.push_back(Word{text});
  return list;
}

Texts texts(const NameList& list) {
  Texts texts;
  for (Word name : list) texts.emplace_back(name.text);
  return texts;
}

TEST(ListHelpersTest, MemberOffersEveryEqualElementInOrder) {
  NameList list = {{"a"}, {"b"}, {"c"}, {"b", 7}};
  int offered = 0;
  // The continuation always declines, so member keeps going through the list: "b" and {"b", 7} are
  // both offered, giving two.
  EXPECT_FALSE(member({"b"}, list, [&] {
    ++offered;
    return false;
  }));
  EXPECT_EQ(offered, 2) << "names are compared by their text";
  EXPECT_FALSE(member({"B"}, {{"a"}, {"b"}}, [] { return true; }));
  EXPECT_FALSE(member({"a"}, {}, [] { return true; }));
}

TEST(ListHelpersTest, ConcatlistReversesTheFirstList) {
  const struct {
    Texts first, second, expected;
  } cases[] = {
      {{"a", "b"}, {}, {"b", "a"}},
      {{}, {"x"}, {"x"}},
      {{"a"}, {"x", "y"}, {"a", "x", "y"}},
      {{"a", "b", "c"}, {"x", "y"}, {"c", "b", "a", "x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(concatlist(c.first, c.second), c.expected);
  // Reversing twice restores order: {"a","b"} becomes {"b","a"}, which the outer call reverses
  // back before "x".
  EXPECT_EQ(concatlist(concatlist(Texts{"a", "b"}, {}), {"x"}), (Texts{"a", "b", "x"}));
}

TEST(ListHelpersTest, UniqueslistKeepsFirstOccurrencesReversed) {
  const struct {
    Texts list, accumulator, expected;
  } cases[] = {
      {{"goods", "shops", "goods", "shops"}, {}, {"shops", "goods"}},
      {{"a", "b", "a", "c"}, {}, {"c", "b", "a"}},
      {{}, {}, {}},
      {{"a"}, {"z"}, {"a", "z"}},
      {{"z", "a"}, {"z"}, {"a", "z"}},
  };
  // For {"a","b","a","c"}: a gives [a], b goes in front as [b,a], the second a is found and
  // dropped, and c gives [c,b,a].
  for (const auto& c : cases) {
    EXPECT_EQ(texts(uniqueslist(names(c.list), names(c.accumulator))), c.expected);
  }
}

TEST(ListHelpersTest, JoinRecordsAreEqualOnlyFieldByField) {
  Trail trail;
  auto binds = [&](const char* t1, const char* c1, const char* t2, const char* c2) {
    return Binds{trail.new_set(t1), c1, trail.new_set(t2), c2};
  };
  BinderList list = {
      binds("goods", "shop_id", "shops", "id"), binds("goods", "Shop_id", "shops", "id"),
      binds("shops", "id", "goods", "shop_id"), binds("goods", "shop_id", "shops", "id")};
  // Each new record goes in front, and the fourth equals the first field by field, so it is
  // dropped. That leaves the shops-first record at index 0 and the first record at index 2.
  BinderList unique = uniqueslist(trail, list, {});
  ASSERT_EQ(unique.size(), 3u) << "case and orientation make different records";
  EXPECT_EQ(trail.name(unique[0].table1), "shops");
  EXPECT_EQ(unique[2].column1, "shop_id");
}

TEST(ListHelpersTest, JoinRecordMembershipBindsUnsetTablesOnlyWhileOffered) {
  Trail trail;
  Binds probe{trail.new_unset(), "id", trail.new_set("shops"), "x"};
  BinderList list = {Binds{trail.new_set("goods"), "id", trail.new_set("shops"), "y"},
                     Binds{trail.new_set("peoples"), "id", trail.new_set("shops"), "x"}};
  // Comparing with the goods record either fails or the continuation rejects it, and that binding
  // is undone. The peoples record then matches, and its binding stays after the call returns true.
  EXPECT_TRUE(member(trail, probe, list, [&] { return trail.name(probe.table1) == "peoples"; }));
  EXPECT_EQ(trail.name(probe.table1), "peoples");
  trail.undo_to(0);
  EXPECT_FALSE(trail.is_set(probe.table1)) << "the failed comparison with goods left nothing";
}

}  // namespace
}  // namespace varnek
