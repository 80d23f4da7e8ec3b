/*
 * Tests BatchKeys over a pipe that the test writes into. It checks how line ends become Enter
 * while every other byte stays a key, how take_plain_line hands over a line only when it is whole
 * and holds no control byte, and that waiting writes out the output first. PipedKeys and KeysOf
 * build the pipe and the keys. lines_read feeds read_typed_line the same pieces either straight
 * from BatchKeys or through KeyByKey, which passes on next_key only, so the two ways can be
 * compared.
 */
#include "terminal/batch_keys.h"

#include <fcntl.h>

#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "console/line_reader.h"
#include "gtest/gtest.h"
#include "support/keys.h"
#include "support/pipe.h"

namespace varnek {
namespace {

using support::keys_until_end;

// Passes on the keys of another source one by one, never a whole line.
class KeyByKey : public KeySource {
 public:
  explicit KeyByKey(KeySource& keys) : keys_(keys) {}
  Key next_key() override { return keys_.next_key(); }

 private:
  KeySource& keys_;
};

// Batch keys read from a pipe the test writes into; the output is dropped.
struct PipedKeys {
  support::Pipe pipe;
  OutputBuffer output{-1};
  // Declared after pipe and output because members are built in declaration order, and the keys
  // need the pipe's read end and the output at construction.
  BatchKeys keys{pipe.read_end(), output};
};

// A pipe holding `input` and closed for writing, and the keys read from it.
struct KeysOf : PipedKeys {
  explicit KeysOf(const std::string& input) {
    pipe.put(input);
    // Closing the write end lets the keys reach kInputEnded once the bytes are used up, instead of
    // waiting for more.
    pipe.close_write_end();
  }
};

// Every line read from `input` and the echo, each line followed by "|"; reads
// the input in the given pieces, one piece arriving per line read.
std::string lines_read(const std::vector<std::string>& pieces, bool whole_lines) {
  PipedKeys piped;
  support::Pipe& pipe = piped.pipe;
  BatchKeys& batch = piped.keys;
  KeyByKey one_by_one(batch);
  // whole_lines picks BatchKeys itself; otherwise the same source is read through KeyByKey, which
  // offers only single keys.
  KeySource& keys = whole_lines ? static_cast<KeySource&>(batch) : one_by_one;
  BufferConsole echo;
  std::string lines, line;
  for (std::size_t piece = 0;; ++piece) {
    if (piece < pieces.size()) pipe.put(pieces[piece]);
    // Piece i goes in just before the i-th line is read, and the write end closes with the last
    // piece, so a line can be split between reads; with {"a\r", "\nb\n"} the first read sees a
    // lone CR and the LF only comes with the second piece.
    if (piece + 1 == pieces.size()) pipe.close_write_end();
    if (!read_typed_line(keys, echo, line)) break;
    lines += line + "|";
  }
  // The echo is compared too, so both ways must echo the same bytes and not just return the same
  // lines.
  return lines + "echo:" + echo.output();
}

TEST(BatchKeysTest, LineEndsBecomeEnterAndEveryOtherByteStays) {
  const Key E = kEnter;
  // In "CR CR LF" each CR is an Enter and the LF joins the second one, giving two Enters. "LF CR"
  // also gives two, because only an LF right after a CR is absorbed.
  const struct {
    const char* name;
    std::string input;
    std::vector<Key> keys;
  } kCases[] = {
      {"line feed", "a\nb\n", {'a', E, 'b', E}},
      {"CR LF is one Enter", "a\r\nb\r\n", {'a', E, 'b', E}},
      {"lone CR", "a\rb", {'a', E, 'b'}},
      {"LF CR is two", "a\n\rb", {'a', E, E, 'b'}},
      {"CR CR LF", "\r\r\n", {E, E}},
      {"editing bytes pass", std::string("\b\x1b\x1a\x7f\t\0", 6), {8, 0x1B, 0x1A, 0x7F, 9, 0}},
      {"high bytes", "\x80\xff", {0x80, 0xFF}},
      {"empty input", "", {}},
  };
  for (const auto& c : kCases) {
    KeysOf piped(c.input);
    BatchKeys& keys = piped.keys;
    EXPECT_EQ(keys_until_end(keys), c.keys) << c.name;
    // Asking once more after the end checks that the end stays the end.
    EXPECT_EQ(keys.next_key(), kInputEnded) << c.name;
  }
}

TEST(BatchKeysTest, CarriageReturnAndLineFeedInSeparateReadsAreOneEnter) {
  PipedKeys piped;
  support::Pipe& pipe = piped.pipe;
  BatchKeys& keys = piped.keys;
  pipe.put("a\r");
  EXPECT_EQ(keys.next_key(), 'a');
  // The Enter is given for the CR before the LF has arrived, so after_return_ must carry over to
  // the next write and drop that LF there.
  EXPECT_EQ(keys.next_key(), kEnter);
  pipe.put("\nb");
  pipe.close_write_end();
  EXPECT_EQ(keys_until_end(keys), std::vector<Key>{'b'});
}

TEST(BatchKeysTest, PlainLinesAreTakenWholeUpToTheFirstControlByte) {
  // Delete and high bytes are no control bytes here and may be part of a taken line. A line
  // without its end is not taken yet, and a refused line must leave every byte as a key.
  const struct {
    const char* name;
    std::string input;
    bool taken;
    std::string line;
    std::string after;  // the keys left, as bytes
  } kCases[] = {
      {"line feed", "ab c\nd", true, "ab c", "d"},
      {"carriage return", "ab\r\nd", true, "ab", "d"},
      {"empty line", "\nd", true, "", "d"},
      {"high and delete bytes", "\x80\x7f\xff\n", true, "\x80\x7f\xff", ""},
      {"no line end yet", "abc", false, "", "abc"},
      {"backspace", "ab\bc\n", false, "", "ab\bc\n"},
      {"tab", "a\tb\n", false, "", "a\tb\n"},
      {"escape", "\x1b\n", false, "", "\x1b\n"},
      {"nul", std::string("a\0\n", 3), false, "", std::string("a\0\n", 3)},
  };
  for (const auto& c : kCases) {
    KeysOf piped(c.input);
    BatchKeys& keys = piped.keys;
    std::string_view line;
    ASSERT_EQ(keys.take_plain_line(line), c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(line, c.line) << c.name;
    }
    std::string rest;
    // Keys are turned back into bytes, Enter as a line feed; so for "ab\r\nd" the rest "d" shows
    // that the LF after the CR was taken with the line.
    for (Key key : keys_until_end(keys)) rest += key == kEnter ? '\n' : static_cast<char>(key);
    EXPECT_EQ(rest, c.after) << c.name;
  }
}

TEST(BatchKeysTest, AControlByteAnywhereInALongLineStopsTheWholeLine) {
  // Printable, delete and high bytes, which a line may hold, over several words.
  const std::string plain = "Which \x7f\x80\x9f\xa0\xff shops ~ has good beer?";
  for (std::size_t at = 0; at < plain.size(); ++at) {
    for (char control : {'\0', '\b', '\t', '\x1b', '\x1f'}) {
      std::string line = plain;
      // Every position gets every control byte in turn, so a control byte is found first, last or
      // among the high bytes.
      line[at] = control;
      KeysOf piped(line + "\n");
      std::string_view taken;
      EXPECT_FALSE(piped.keys.take_plain_line(taken)) << at << " " << int{control};
    }
  }
  // Two plain lines follow, one ended by LF and one by CR LF, and both must be taken whole.
  KeysOf piped(plain + "\n" + plain + "\r\n");
  for (int i = 0; i < 2; ++i) {
    std::string_view taken;
    ASSERT_TRUE(piped.keys.take_plain_line(taken)) << i;
    EXPECT_EQ(taken, plain) << i;
  }
}

TEST(BatchKeysTest, WholeLinesReadAsTheirKeysOneByOne) {
  const std::string long_line(100, 'x');
  const struct {
    const char* name;
    std::vector<std::string> pieces;
  } kCases[] = {
      {"plain lines", {"Which shops?\nHow much goods?\n"}},
      {"CR LF lines", {"a\r\nb\r\n\r\nc"}},
      {"CR LF split between reads", {"a\r", "\nb\n"}},
      {"line split between reads", {"x\nWhich sh", "ops?\nz\n"}},
      {"over the cap", {long_line + "\n" + long_line + "\r\nz\n"}},
      {"editing bytes", {"ab\bc\nd\x1b\ne\x1a f\n\tg\n"}},
      {"high bytes", {"\xc3\xa9t\xc3\xa9\n\x7f\n"}},
      {"no last line end", {"a\nb"}},
      {"empty lines", {"\n\n\r\r\n"}},
  };
  for (const auto& c : kCases) {
    // Reading whole lines must give the same lines and the same echo as reading single keys.
    EXPECT_EQ(lines_read(c.pieces, true), lines_read(c.pieces, false)) << c.name;
  }
  // The 100-byte line comes back, and is echoed, cut to kMaxTypedLine bytes. The "a\r\n" before it
  // also checks that a CR LF makes no extra empty line.
  EXPECT_EQ(lines_read({"a\r\n" + long_line + "\n"}, true),
            "a|" + std::string(kMaxTypedLine, 'x') + "|echo:a\n" + std::string(kMaxTypedLine, 'x') +
                "\n");
}

TEST(BatchKeysTest, WaitingForInputFirstWritesOutTheOutput) {
  support::Pipe input;
  support::Pipe shown;
  OutputBuffer output(shown.write_end());
  BatchKeys keys(input.read_end(), output);
  output.put("Write your query: ");
  // put alone writes nothing to the shown pipe.
  EXPECT_EQ(shown.take_waiting(), "");
  input.put("x");
  // Reading the key writes out the prompt, even though the byte is already waiting in the pipe.
  EXPECT_EQ(keys.next_key(), 'x');
  EXPECT_EQ(shown.take_waiting(), "Write your query: ");
}

}  // namespace
}  // namespace varnek
