#include "text/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace varnek {
namespace {

using namespace std::string_view_literals;

struct SplitCase {
  std::size_t count;
  std::string_view text;
  bool ok;
  std::string_view front;
  std::string_view rest;
};

constexpr SplitCase kSplitCases[] = {
    {3, "Who is", true, "Who", " is"},
    {7, "Who is", false, "", ""},
    {6, "Who is", true, "Who is", ""},
    {0, "Who is", true, "", "Who is"},
    {0, "", true, "", ""},
    {1, "", false, "", ""},
    {2, "a\0b"sv, true, "a\0"sv, "b"},
};

TEST(StringsTest, FrontSplit) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(std::to_string(c.count) + " on " + std::string(c.text));
    std::string front = "unchanged";
    std::string_view rest = "unchanged";
    ASSERT_EQ(PSTR_fr_str(c.count, c.text, front, rest), c.ok);
    EXPECT_EQ(front, c.ok ? c.front : "unchanged"sv);
    EXPECT_EQ(rest, c.ok ? c.rest : "unchanged"sv);
  }
}

TEST(StringsTest, Length) {
  EXPECT_EQ(PSTR_str_l_io(""), 0u);
  EXPECT_EQ(PSTR_str_l_io("How much"), 8u);
  EXPECT_EQ(PSTR_str_l_io("a\0b"sv), 3u);
}

struct JoinCase {
  std::string_view first;
  std::string_view second;
  std::string_view whole;
};

constexpr JoinCase kJoinCases[] = {
    {"shop", "s", "shops"},         {"", "s", "s"}, {"shop", "", "shop"}, {"", "", ""},
    {"a\0"sv, "\0b"sv, "a\0\0b"sv},
};

TEST(StringsTest, Join) {
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(std::string(c.first) + " + " + std::string(c.second));
    EXPECT_EQ(PSTR_con_iio(c.first, c.second), c.whole);
  }
}

}  // namespace
}  // namespace varnek
