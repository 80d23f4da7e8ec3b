/*
 * Tests write_console_text on StringArea, a ConsoleTextArea held in a string whose counters record
 * the beeps and the appends. The cases cover the control bytes, the grouping of plain bytes into
 * one append per run, and the dropping of the older half of a text longer than kMaxWindowText,
 * which happens before the write and looks only at the text as it was.
 */
#include "window/console_text.h"

#include <string>

#include "gtest/gtest.h"

namespace varnek {
namespace {

// A text area held in a string; counts the beeps and the calls that changed it.
class StringArea : public ConsoleTextArea {
 public:
  explicit StringArea(std::string text = "") : text_(std::move(text)) {}

  std::size_t length() const override { return text_.size(); }
  void drop_front(std::size_t count) override { text_.erase(0, count); }
  void append(std::string_view bytes) override {
    text_.append(bytes);
    ++appends_;
  }
  // Pops one byte only, which is enough here: every case erases a character of one byte.
  void erase_last() override {
    if (!text_.empty()) text_.pop_back();
  }
  void beep() override { ++beeps_; }

  std::string text_;
  int beeps_ = 0;
  int appends_ = 0;
};

TEST(ConsoleTextTest, ControlBytesBreakLinesEraseAndBeep) {
  const struct {
    const char* name;
    std::string before;
    std::string written;
    std::string after;
    int beeps;
  } kCases[] = {
      {"line feed", "", "a\nb", "a\nb", 0},
      {"carriage return and line feed give two breaks", "", "a\r\nb", "a\n\nb", 0},
      {"lone carriage return", "x", "\r", "x\n", 0},
      {"bell adds nothing", "q", "\a", "q", 1},
      {"bell inside a text", "", "a\ab\a", "ab", 2},
      {"backspace erases the character before the end", "abc", "\b", "ab", 0},
      {"echo of an erased key", "Which", "\b \b", "Whic", 0},
      {"backspace erases a line break", "a\n", "\b", "a", 0},
      {"backspace on an empty text", "", "\b\bz", "z", 0},
      {"other control and high bytes as they are", "", "\t\x01\x7f\xe9\xff", "\t\x01\x7f\xe9\xff",
       0},
      {"empty write", "keep", "", "keep", 0},
  };
  // Each case starts from its own area, so the counters hold that case's write alone.
  for (const auto& c : kCases) {
    StringArea area(c.before);
    write_console_text(area, c.written);
    EXPECT_EQ(area.text_, c.after) << c.name;
    EXPECT_EQ(area.beeps_, c.beeps) << c.name;
  }
}

TEST(ConsoleTextTest, PlainRunsGoInWholeBetweenLineBreaks) {
  StringArea area;
  write_console_text(area, "SQL query: SELECT shops.*\nnext");
  EXPECT_EQ(area.text_, "SQL query: SELECT shops.*\nnext");
  // Three appends: the run before the line feed, the "\n" it becomes, and "next".
  EXPECT_EQ(area.appends_, 3);
}

// A text of a given length whose characters tell their position.
std::string numbered(std::size_t length) {
  std::string text;
  // The letters cycle from a to z, so a kept tail shows by its letters where it began.
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

TEST(ConsoleTextTest, MoreThan16384CharactersLoseTheirOlderHalfBeforeTheWrite) {
  const struct {
    std::size_t before;
    std::size_t kept;  // the characters of the old text that stay
  } kCases[] = {
      {16383, 16383}, {16384, 16384}, {16385, 16385 - 8192}, {16386, 8193}, {40001, 20001},
  };
  // With 16385 characters, 16385/2 = 8192 go and 8193 stay; 16384 is not above the limit, so
  // nothing goes; 40001 loses 20000 and keeps 20001.
  for (const auto& c : kCases) {
    std::string old_text = numbered(c.before);
    StringArea area(old_text);
    write_console_text(area, "NEW\n");
    EXPECT_EQ(area.text_, old_text.substr(c.before - c.kept) + "NEW\n") << c.before;
  }
}

TEST(ConsoleTextTest, TrimmingLooksAtTheTextBeforeTheWriteOnly) {
  // A write that takes the text past the limit is kept whole; the next write trims.
  StringArea area(numbered(16000));
  std::string long_write(1000, 'L');
  write_console_text(area, long_write);
  EXPECT_EQ(area.text_.size(), 17000u);
  write_console_text(area, "\a");
  // 17000 is above 16384, so the second write first drops 17000/2 = 8500 bytes, all from the
  // numbered text, leaving its last 7500 and the 1000 L's; the bell then adds nothing.
  EXPECT_EQ(area.text_, numbered(16000).substr(8500) + long_write);
  EXPECT_EQ(area.beeps_, 1);
}

}  // namespace
}  // namespace varnek
