/*
 * Checks message_lines and has_control_byte with table-driven cases, each pairing an input with
 * its expected result under a trace naming the case. The cases show that every line gets the
 * prefix and that trailing line feeds add no line while an inner empty line is kept. They also
 * show that control bytes print as backslash-x escapes, that bytes above 0x7f pass unchanged, and
 * that an empty text still gives one prefixed line.
 */
#include "kbtool/message_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek {
namespace {

TEST(MessageLinesTest, EveryLineBeginsWithThePrefixAndShowsNoControlByte) {
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"the schema odd has no tables", "p: the schema odd has no tables\n"},
      {"WARNING:  going down\nDETAIL:  soon\n", "p: WARNING:  going down\np: DETAIL:  soon\n"},
      {"failed\n\tIs the server running?\n\n", "p: failed\np: \tIs the server running?\n"},
      {"a\n\nb", "p: a\np: \np: b\n"},
      {"\x1b]0;title\x07 and\rback \x7f", "p: \\x1b]0;title\\x07 and\\x0dback \\x7f\n"},
      {std::string("nul\0byte", 8), "p: nul\\x00byte\n"},
      {"\xe4\xf6 stays", "p: \xe4\xf6 stays\n"},
      {"", "p: \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A tab that begins a line is printed as is, even though has_control_byte counts a tab as a
    // control byte.
    EXPECT_EQ(message_lines("p: ", c.text), c.expected);
  }
}

// Bytes below 0x20, NUL included, and 0x7f count as control; bytes above 0x7f, quotes, semicolons
// and the empty name do not.
TEST(MessageLinesTest, ControlBytes) {
  struct Case {
    std::string name;
    bool control;
  } cases[] = {
      {"plain name", false}, {"say \"hi\"; --", false},    {"\xe4\xf6\xff", false},
      {"line\nfeed", true},  {"tab\there", true},          {"del\x7f", true},
      {"\x1f", true},        {std::string(1, '\0'), true}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(has_control_byte(c.name), c.control) << c.name;
  }
}

}  // namespace
}  // namespace varnek
