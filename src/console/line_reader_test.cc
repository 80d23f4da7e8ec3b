/*
 * Drives read_typed_line with scripted key lists and checks the delivered line, the echo and the
 * keys left over. ListedKeys hands out keys one at a time and then reports kInputEnded. PlainLine
 * instead delivers a whole line through the take_plain_line shortcut. Further cases cover
 * last_character_size on valid and broken UTF-8, and how the limit caps a line in both paths.
 */
#include "console/line_reader.h"

#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "gtest/gtest.h"

namespace varnek {
namespace {

// Keys from a list; the input ends after the last one.
class ListedKeys : public KeySource {
 public:
  explicit ListedKeys(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // Once the list is used up, every later call returns kInputEnded, as a real source does after
  // its input ends.
  Key next_key() override { return next_ < keys_.size() ? keys_[next_++] : kInputEnded; }

  // The keys not yet taken, so a test can see exactly where a read stopped.
  std::vector<Key> rest() const { return {keys_.begin() + next_, keys_.end()}; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// Each byte goes through unsigned char, so 0x80..0xFF become keys 128..255. A plain char would
// turn them into negative values, which could collide with kInputEnded (-1) and kEndKey (-2).
std::vector<Key> K(std::string_view bytes) {
  std::vector<Key> keys;
  for (char c : bytes) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> front, const std::vector<Key>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

const std::vector<Key> kEnd = {kEndKey};

TEST(LineReaderTest, EditingRules) {
  // The default limit must be 79 bytes for these cases to pass: 85 bytes overflow it, and 79 fill
  // it exactly.
  const std::string long_line(85, 'q');
  const std::string full_line(79, 'w');
  const struct {
    const char* name;
    std::vector<Key> keys;
    bool delivered;
    std::string line;
    std::string echo;
    // Compared with ListedKeys::rest, this checks that a read consumes nothing past its Enter,
    // Ctrl+Z or Escape.
    std::vector<Key> rest;  // keys the read leaves for the next one
  } kCases[] = {
      {"enter", K("abc\rnext"), true, "abc", "abc\n", K("next")},
      {"only enter", K("\r"), true, "", "\n", {}},
      {"backspaces", K("abc\b\bd\r"), true, "ad", "abc\b \b\b \bd\n", {}},
      {"backspace on empty line", K("\b\bx\r"), true, "x", "x\n", {}},
      {"escape",
       K("ab\x1b"
         "cd\r"),
       false, "ab", "ab", K("cd\r")},
      {"escape on empty line", K("\x1b"), false, "", "", {}},
      {"ctrl+z", K("ab\x1aZ"), true, "ab", "ab", K("Z")},
      {"control bytes ignored", K("a\tb\x01\n\x7f\r"), true, "ab\x7f", "ab\x7f\n", {}},
      {"high bytes", K("\x80\xe9\xff\r"), true, "\x80\xe9\xff", "\x80\xe9\xff\n", {}},
      {"85 bytes cut to 79",
       K(long_line + "\r"),
       true,
       long_line.substr(0, 79),
       long_line.substr(0, 79) + "\n",
       {}},
      {"erasing makes room again",
       K(full_line + "\bxy\r"),
       true,
       full_line.substr(0, 78) + "x",
       full_line + "\b \bx\n",
       {}},
      {"end key on empty line", kEnd + K("a\r"), false, "", "", K("a\r")},
      {"end key after erasing all", K("a\b") + kEnd, false, "", "a\b \b", {}},
      {"end key inside a line", K("a") + kEnd + K("b\r"), true, "ab", "ab\n", {}},
      {"input ended at once", {}, false, "", "", {}},
      {"input ended inside a line", K("ab"), true, "ab", "ab", {}},
      {"input ended after an ignored key", K("\t"), true, "", "", {}},
  };
  for (const auto& c : kCases) {
    ListedKeys keys(c.keys);
    BufferConsole echo;
    // The line starts with old text, so a delivered result proves it was replaced. After a failed
    // read its content is not checked.
    std::string line = "previous";
    EXPECT_EQ(read_typed_line(keys, echo, line), c.delivered) << c.name;
    if (c.delivered) {
      EXPECT_EQ(line, c.line) << c.name;
    }
    EXPECT_EQ(echo.output(), c.echo) << c.name;
    EXPECT_EQ(keys.rest(), c.rest) << c.name;
  }
}

// For "b\xe2\x82", one continuation byte sits under a lead that announces 3 bytes, so 2 bytes are
// erased. For "\xc3\xa9\xa9", the lead announces 2, but two continuations follow it, so only the
// final byte counts.
TEST(LineReaderTest, LastCharacterSizeTakesAWholeUtf8Character) {
  const struct {
    const char* line;
    std::size_t size;
  } kCases[] = {
      {"", 0},
      {"b", 1},
      {"b\xc3\xa9", 2},             // é
      {"\xe2\x82\xac", 3},          // €
      {"a\xf0\x9f\x98\x80", 4},     // an emoji
      {"b\xc3", 1},                 // a lead byte whose character the 79-byte limit cut
      {"b\xe2\x82", 2},             // the same, with one continuation byte
      {"\xc3\xa9\xa9", 1},          // a continuation byte too many
      {"a\x80", 1},                 // a continuation byte without a lead byte
      {"\x80\x80", 1},              // the same at the line's start
      {"\xf0\x80\x80\x80\x80", 1},  // more continuation bytes than a character has
      {"caf\xe9", 1},               // Latin-1: a byte alone
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(last_character_size(c.line), c.size) << testing::PrintToString(c.line);
  }
}

// With Erase::kCharacter, one Backspace removes both bytes of "\xc3\xa9". With Erase::kByte it
// removes only "\xa9" and leaves "b\xc3". Either way the echo is a single "\b \b".
TEST(LineReaderTest, TypedKeysEraseWholeCharactersAndFilesEraseBytes) {
  const struct {
    Erase erase;
    std::string keys;
    std::string line;
    std::string echo;
  } kCases[] = {
      {Erase::kCharacter, "b\xc3\xa9\b\r", "b", "b\xc3\xa9\b \b\n"},
      {Erase::kCharacter, "\xe2\x82\xac\xc3\xa9\b\b!\r", "!", "\xe2\x82\xac\xc3\xa9\b \b\b \b!\n"},
      {Erase::kByte, "b\xc3\xa9\b\r", "b\xc3", "b\xc3\xa9\b \b\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    ListedKeys keys(K(c.keys));
    BufferConsole echo;
    std::string line;
    ASSERT_TRUE(read_typed_line(keys, echo, line, c.erase));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(echo.output(), c.echo);
  }
  // The limit stays 79 bytes: a character that does not fit leaves its lead byte,
  // which one Backspace erases alone.
  const std::string full(78, 'w');
  // 78 bytes plus "\xc3" reach the limit, so "\xa9" is dropped without echo.
  ListedKeys keys(K(full + "\xc3\xa9\r"));
  BufferConsole echo;
  std::string line;
  ASSERT_TRUE(read_typed_line(keys, echo, line, Erase::kCharacter));
  EXPECT_EQ(line, full + "\xc3");
  ListedKeys erased(K(full + "\xc3\xa9\b\r"));
  // The same echo and line are reused. Backspace sees "\xc3" with no continuation after it, so
  // last_character_size returns 1 and the line is back to the 78 w's.
  ASSERT_TRUE(read_typed_line(erased, echo, line, Erase::kCharacter));
  EXPECT_EQ(line, full);
}

// One line that has arrived whole, taken by the plain-line shortcut as a pipe
// takes it; the input ends after it.
class PlainLine : public KeySource {
 public:
  explicit PlainLine(std::string line) : line_(std::move(line)) {}

  Key next_key() override { return kInputEnded; }
  // Always delivers its line, so next_key is never consulted unless a read follows it.
  bool take_plain_line(std::string_view& line) override {
    line = line_;
    return true;
  }

 private:
  std::string line_;
};

// The limit caps the line in bytes, whether its keys come one by one or as a
// plain line; under either limit the editing rules stay the same.
TEST(LineReaderTest, TheLimitCapsTheLine) {
  // 600 bytes exceed a 500-byte limit, and 85 exceed 79. The 500 w's fill a 500-byte limit
  // exactly.
  const std::string long_line(600, 'q');
  const std::string classic(85, 'c');
  const std::string full(500, 'w');
  const struct {
    const char* name;
    std::size_t limit;
    std::string keys;
    bool delivered;
    std::string line;
    std::string echo;
  } kCases[] = {
      {"600 bytes under 500", 500, long_line + "\r", true, long_line.substr(0, 500),
       long_line.substr(0, 500) + "\n"},
      {"85 bytes under 79", 79, classic + "\r", true, classic.substr(0, 79),
       classic.substr(0, 79) + "\n"},
      {"85 bytes under 500", 500, classic + "\r", true, classic, classic + "\n"},
      {"erasing at 500 makes room again", 500, full + "x\byz\r", true, full.substr(0, 499) + "y",
       full + "\b \by\n"},
      {"ctrl+z at 500", 500, full + "x\x1a", true, full, full},
      {"escape at 500", 500, full + "x\x1b", false, "", full},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ListedKeys keys(K(c.keys));
    BufferConsole echo;
    std::string line;
    ASSERT_EQ(read_typed_line(keys, echo, line, Erase::kByte, c.limit), c.delivered);
    if (c.delivered) {
      EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(echo.output(), c.echo);
  }
  // arrived refers to long_line and classic, which outlive the array.
  const struct {
    std::size_t limit;
    const std::string& arrived;
    std::string line;
  } kPlainCases[] = {
      {500, long_line, long_line.substr(0, 500)},
      {79, classic, classic.substr(0, 79)},
      {500, classic, classic},
  };
  for (const auto& c : kPlainCases) {
    SCOPED_TRACE(c.arrived.size());
    PlainLine keys(c.arrived);
    BufferConsole echo;
    std::string line;
    ASSERT_TRUE(read_typed_line(keys, echo, line, Erase::kByte, c.limit));
    EXPECT_EQ(line, c.line);
    // The plain-line path echoes only the bytes kept after the cap, then a line feed, just as
    // typed keys cut at the limit would.
    EXPECT_EQ(echo.output(), c.line + "\n");
  }
}

// The first read stops at Enter and leaves "last". The second read meets kInputEnded after keys of
// its own, so it delivers "last" with no echoed line feed. Every read after that gets kInputEnded
// at once and fails.
TEST(LineReaderTest, ALastLineWithoutItsEndIsDeliveredAndThenTheReadsFail) {
  ListedKeys keys(K("first\rlast"));
  BufferConsole echo;
  std::string line;
  ASSERT_TRUE(read_typed_line(keys, echo, line));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(read_typed_line(keys, echo, line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(read_typed_line(keys, echo, line));
  EXPECT_FALSE(read_typed_line(keys, echo, line));
  EXPECT_EQ(echo.output(), "first\nlast");
}

}  // namespace
}  // namespace varnek
