/*
 * Tests that BatchKeys turns bytes read from a pipe into keys. A CR, an LF or a CR LF each make
 * one Enter, even when the CR and the LF arrive in separate reads, and every other byte is its own
 * key. The end of input gives kInputEnded, and waiting for input first writes out the buffered
 * output.
 */
#include "frontend/batch_keys.h"

#include <fcntl.h>

#include <vector>

#include "gtest/gtest.h"
#include "support/keys.h"
#include "support/pipe.h"

namespace varnek {
namespace {

using support::keys_until_end;

TEST(BatchKeysTest, LineEndsBecomeEnterAndEveryOtherByteStays) {
  const Key E = kEnter;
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
    support::Pipe pipe;
    pipe.put(c.input);
    pipe.close_write_end();
    OutputBuffer output(-1);
    BatchKeys keys(pipe.read_end(), output);
    EXPECT_EQ(keys_until_end(keys), c.keys) << c.name;
    // The end stays reported: once the closed pipe has ended, a further call finds input_.ended()
    // and returns kInputEnded again.
    EXPECT_EQ(keys.next_key(), kInputEnded) << c.name;
  }
}

TEST(BatchKeysTest, CarriageReturnAndLineFeedInSeparateReadsAreOneEnter) {
  support::Pipe pipe;
  OutputBuffer output(-1);
  BatchKeys keys(pipe.read_end(), output);
  pipe.put("a\r");
  EXPECT_EQ(keys.next_key(), 'a');
  // The CR alone already gives Enter and leaves after_return_ set, so the LF read later is dropped
  // and only 'b' follows.
  EXPECT_EQ(keys.next_key(), kEnter);
  pipe.put("\nb");
  pipe.close_write_end();
  EXPECT_EQ(keys_until_end(keys), std::vector<Key>{'b'});
}

TEST(BatchKeysTest, WaitingForInputFirstWritesOutTheOutput) {
  support::Pipe input;
  support::Pipe shown;
  OutputBuffer output(shown.write_end());
  BatchKeys keys(input.read_end(), output);
  output.put("Write your query: ");
  // Nothing reaches the shown pipe while the text only sits in the buffer.
  EXPECT_EQ(shown.take_waiting(), "");
  input.put("x");
  EXPECT_EQ(keys.next_key(), 'x');
  EXPECT_EQ(shown.take_waiting(), "Write your query: ");
}

}  // namespace
}  // namespace varnek
