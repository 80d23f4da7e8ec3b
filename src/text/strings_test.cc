/*
 * Checks the byte length of an empty text, a plain phrase and a text that holds a nul byte.
 */
#include "text/strings.h"

#include <gtest/gtest.h>

#include <string_view>

namespace varnek {
namespace {

using namespace std::string_view_literals;

TEST(StringsTest, Length) {
  EXPECT_EQ(PSTR_str_l_io(""), 0u);
  EXPECT_EQ(PSTR_str_l_io("How much"), 8u);
  EXPECT_EQ(PSTR_str_l_io("a\0b"sv), 3u);
}

}  // namespace
}  // namespace varnek
