/*
 * Checks that FactFile gives the same lines from text in memory and from a file read through
 * buffers of many sizes. It also checks that the end is reported again on later calls, and that
 * unreadable paths report their errno with no lines and size 0.
 */
#include "kb/fact_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varnek {
namespace {

// Drains every line and expects that no read failed along the way.
std::vector<std::string> all_lines(FactFile& file) {
  std::vector<std::string> lines;
  std::string_view line;
  while (file.next_line(line)) lines.emplace_back(line);
  EXPECT_EQ(file.error(), 0);
  return lines;
}

std::vector<std::string> all_lines(const std::string& path, std::size_t buffer_size) {
  FactFile file(path, buffer_size);
  return all_lines(file);
}

struct LinesCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

TEST(FactFileTest, SplitsLinesAndDropsCarriageReturnsWhateverTheBufferSize) {
  const std::string long_line(1000, 'x');
  const LinesCase cases[] = {
      {"empty file", "", {}},
      {"no final line feed", "ab\ncd", {"ab", "cd"}},
      {"final line feed", "ab\ncd\n", {"ab", "cd"}},
      {"one more line feed is an empty line", "ab\n\n", {"ab", ""}},
      {"empty lines in between", "\n\nab\n", {"", "", "ab"}},
      {"CR LF line ends", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"CR LF empty line", "ab\r\n\r\ncd", {"ab", "", "cd"}},
      {"carriage returns anywhere", "\ra\rb\r\r\nc\rd", {"ab", "cd"}},
      {"carriage returns alone at the end", "ab\n\r\r", {"ab"}},
      {"only carriage returns", "\r\r\r", {}},
      {"long line", "a\n" + long_line + "\nb", {"a", long_line, "b"}},
      {"long line of carriage returns", "a\n" + std::string(300, '\r') + "\nb", {"a", "", "b"}},
  };
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (const LinesCase& c : cases) {
    FactFile text(FactFile::Text{c.content});
    EXPECT_EQ(text.size(), c.content.size()) << c.name;
    EXPECT_EQ(all_lines(text), c.lines) << c.name << ", text in memory";
    std::string path = dir.write("lines.dba", c.content);
    EXPECT_EQ(FactFile(path).size(), c.content.size()) << c.name;
    // Sizes 1, 2, 3 and 7 force many slides and growths within one line, and 64 is smaller than
    // the 1000-byte line. 65536 takes each file in one read.
    for (std::size_t size : {1, 2, 3, 7, 64, 65536}) {
      SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(size));
      EXPECT_EQ(all_lines(path, size), c.lines);
    }
  }
}

TEST(FactFileTest, KeepsReportingTheEndOfTheFile) {
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // A 4-byte buffer and a last line without a line feed: the line comes from the end-of-file
  // branch, and the two later calls check that the end is reported again.
  FactFile file(dir.write("one.dba", "ab"), 4);
  std::string_view line;
  ASSERT_TRUE(file.next_line(line));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(file.next_line(line));
  EXPECT_FALSE(file.next_line(line));
}

TEST(FactFileTest, AFileThatCannotBeReadHasNoLinesAndTellsWhy) {
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const struct {
    std::string path;
    int error;
  } cases[] = {{(dir.path() / "missing.dba").string(), ENOENT}, {dir.path().string(), EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FactFile file(c.path, 4);
    std::string_view line;
    EXPECT_FALSE(file.next_line(line));
    EXPECT_EQ(file.error(), c.error);
    // 0 in both cases: the open failed, or the path is not a regular file.
    EXPECT_EQ(file.size(), 0u);
    EXPECT_FALSE(file.next_line(line));
  }
}

}  // namespace
}  // namespace varnek
