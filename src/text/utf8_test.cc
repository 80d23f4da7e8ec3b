#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace varnek {
namespace {

using namespace std::string_view_literals;

TEST(Utf8Test, WellFormedSequencesAndTheirCodePoints) {
  const struct {
    std::string_view text;
    std::size_t length;  // 0: not well formed at the start
    char32_t code;
  } kCases[] = {
      {"", 0, 0},
      {"a", 1, 'a'},
      {"\0x"sv, 1, 0},
      {"\x7F", 1, 0x7F},
      {"\xC2\x80", 2, 0x80},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xC3\xA9s", 2, 0xE9},  // only the first character counts
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xE2\x82\xAC", 3, 0x20AC},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      {"\xEE\x80\x80", 3, 0xE000},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // Overlong forms.
      {"\xC0\x80", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xE0\x9F\xBF", 0, 0},
      {"\xF0\x8F\xBF\xBF", 0, 0},
      // Surrogates, and past U+10FFFF.
      {"\xED\xA0\x80", 0, 0},
      {"\xED\xBF\xBF", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xFF", 0, 0},
      // A lone continuation byte, a sequence cut short, a byte that does not continue.
      {"\x80", 0, 0},
      {"\xBF", 0, 0},
      {"\xE2\x82", 0, 0},
      {"\xF0\x9F\x98", 0, 0},
      {"\xE2\x28\xA1", 0, 0},
      {"\xE2\x82\x28", 0, 0},
      {"\xF0\x9F\x98\x28", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    char32_t code = 0xFFFFFFFF;
    EXPECT_EQ(utf8_decode(c.text, code), c.length);
    EXPECT_EQ(code, c.length == 0 ? char32_t{0xFFFFFFFF} : c.code);
    EXPECT_EQ(utf8_sequence_length(c.text), c.length);
  }
}

// Every byte string of up to two bytes: what decodes is what encoding the code
// point gives back, and every code point from U+0000 to U+07FF is reached once.
TEST(Utf8Test, DecodingInvertsEncodingOverEveryShortSequence) {
  int reached[0x800] = {};
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char bytes[] = {static_cast<char>(first), static_cast<char>(second)};
      char32_t code = 0;
      std::size_t length = utf8_decode(std::string_view(bytes, 2), code);
      if (length != 2) continue;
      ASSERT_LT(code, 0x800u);
      EXPECT_EQ(first, 0xC0 | static_cast<int>(code >> 6));
      EXPECT_EQ(second, 0x80 | static_cast<int>(code & 0x3F));
      ++reached[code];
    }
  }
  for (char32_t code = 0; code < 0x800; ++code) {
    EXPECT_EQ(reached[code], code < 0x80 ? 0 : 1) << static_cast<unsigned>(code);
  }
}

}  // namespace
}  // namespace varnek
