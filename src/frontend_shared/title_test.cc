/*
 * Table-driven check of running and inactive titles. It covers a short path kept as is, a long
 * path cut at 79 bytes, BEL, ESC and DEL turned into '?', UTF-8 bytes kept, and an empty path.
 */
#include "frontend_shared/title.h"

#include "gtest/gtest.h"

namespace varnek {
namespace {

TEST(TitleTest, PathCutTo79BytesWithControlBytesShownAsQuestionMarks) {
  // 11 + 80 + 7 = 98 bytes, so the cut at 79 falls inside the run of 'd'.
  const std::string deep = "/home/user/" + std::string(80, 'd') + "/varnek";
  const struct {
    std::string path;
    std::string running;
  } kCases[] = {
      {"/usr/local/bin/varnek", "/usr/local/bin/varnek"},
      {deep, deep.substr(0, 79)},
      {"/tmp/a\x07"
       "b\x1b]0;x\x7f/varnek",
       "/tmp/a?b?]0;x?/varnek"},
      {"/opt/\xc3\xa9t\xc3\xa9/varnek", "/opt/\xc3\xa9t\xc3\xa9/varnek"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(running_title(c.path), c.running) << c.path;
    EXPECT_EQ(inactive_title(c.path), "[Inactive " + c.running + "]") << c.path;
  }
  EXPECT_EQ(title_sequence("[Inactive /v]"), "\x1b]0;[Inactive /v]\x07");
}

}  // namespace
}  // namespace varnek
