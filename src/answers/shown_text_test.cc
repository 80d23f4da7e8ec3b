#include "answers/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek {
namespace {

TEST(ShownTextTest, EscapesWhatATerminalWouldObey) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::string shown;
    std::size_t width;
  } kCases[] = {
      {"zorka", "zorka", 5},
      {"", "", 0},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd", 10},
      {"\x1b[2J\x07", "\\x1b[2J\\x07", 11},
      {"\0\x7f"s, "\\x00\\x7f", 8},
      {"back\\slash", "back\\slash", 10},
      // Valid UTF-8 stays; Cyrillic takes a column a letter.
      {"\xd0\x9f\xd0\xb8\xd0\xb2\xd0\xbe", "\xd0\x9f\xd0\xb8\xd0\xb2\xd0\xbe", 4},
      // CJK and fullwidth characters take two columns; a combining accent none.
      {"\xe5\x95\xa4\xe9\x85\x92", "\xe5\x95\xa4\xe9\x85\x92", 4},
      {"e\xcc\x81", "e\xcc\x81", 1},
      // The C1 control CSI (U+009B), which some terminals obey like ESC [.
      {"\xc2\x9b"
       "2J",
       "\\u009b2J", 8},
      // Bytes that are not UTF-8: a lone continuation byte, a cut sequence, an
      // overlong form, a surrogate.
      {"\x9b", "\\x9b", 4},
      {"\xe5\x95", "\\xe5\\x95", 8},
      {"\xc0\xaf", "\\xc0\\xaf", 8},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", 12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    std::string shown = shown_text(c.bytes);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(display_width(shown), c.width);
  }
}

}  // namespace
}  // namespace varnek
