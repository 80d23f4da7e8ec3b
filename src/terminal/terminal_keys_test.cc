/*
 * Tests TerminalKeys by writing through a pipe the bytes a terminal would send and reading keys
 * from its read end, with an OutputBuffer built from -1. The tests check the key decoding, the
 * wait before a lone escape counts, and that Ctrl+C throws OrderlyExit whether next_key reads it
 * or collect_arrived takes it.
 */
#include "terminal/terminal_keys.h"

#include <sys/ioctl.h>

#include <chrono>
#include <vector>

#include "console/orderly_exit.h"
#include "gtest/gtest.h"
#include "support/keys.h"
#include "support/pipe.h"

namespace varnek {
namespace {

using support::keys_until_end;

TEST(TerminalKeysTest, KeysFromTheBytesATerminalSends) {
  // B abbreviates kBackspace in the table; in the erase case 0x15 is the erase character, so 0x15,
  // 0x08 and 0x7F each give kBackspace.
  const Key B = kBackspace;
  const struct {
    const char* name;
    unsigned char erase;
    std::string input;
    std::vector<Key> keys;
  } kCases[] = {
      {"cursor and function keys dropped",
       0x7F,
       "a\x1b[Ab\x1b[1;5Cc\x1bOPd\x1b[15~e",
       {'a', 'b', 'c', 'd', 'e'}},
      {"erase character, 0x08 and 0x7F", 0x15, "x\x15\x08\x7f", {'x', B, B, B}},
      {"ctrl+d", 0x7F, "\x04", {kEndKey}},
      {"enter and line feed", 0x7F, "\r\n", {kEnter, kEnter}},
      {"alt with a printable key dropped",
       0x7F,
       "a\x1b"
       "bc\x1b"
       "1d\x1b \x1b~",
       {'a', 'c', 'd'}},
      {"escape before a control key", 0x7F, "\x1b\r", {kEscape, kEnter}},
      {"escape before a sequence", 0x7F, "\x1b\x1b[A", {kEscape}},
      {"escape as the last byte", 0x7F, "ab\x1b", {'a', 'b', kEscape}},
      {"sequence cut by a control byte", 0x7F, "\x1b[1\r", {kEnter}},
      {"other bytes as they are", 0x7F, "\t\x1a\xe9 ", {'\t', kCtrlZ, 0xE9, ' '}},
  };
  // Each case gets a fresh pipe whose write end is closed after the input, so the input ends right
  // after the case's bytes.
  for (const auto& c : kCases) {
    support::Pipe pipe;
    pipe.put(c.input);
    pipe.close_write_end();
    OutputBuffer output(-1);
    TerminalKeys keys(pipe.read_end(), c.erase, output);
    EXPECT_EQ(keys_until_end(keys), c.keys) << c.name;
  }
}

TEST(TerminalKeysTest, EscapeAloneIsEscapeAfterAShortWait) {
  support::Pipe pipe;
  OutputBuffer output(-1);
  TerminalKeys keys(pipe.read_end(), 0x7F, output);
  // The ESC is written with nothing after it, so next_key waits out kSequenceGapMs before calling
  // it kEscape; the two-second bound checks that it does not wait for more input.
  pipe.put("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.next_key(), kEscape);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(TerminalKeys::kSequenceGapMs));
  EXPECT_LT(waited, std::chrono::seconds(2));
  // A whole cursor sequence written at once is dropped, so 'z' is the next key.
  pipe.put("\x1b[Bz");
  EXPECT_EQ(keys.next_key(), 'z');
}

TEST(TerminalKeysTest, BreakKeyEndsTheProgramBeforeTheKeysTypedAhead) {
  support::Pipe pipe;
  // The break key follows 'a' and 'b', yet the first next_key throws: fill scans the newly read
  // bytes for Ctrl+C before any key is returned.
  pipe.put("ab\x03");
  OutputBuffer output(-1);
  TerminalKeys keys(pipe.read_end(), 0x7F, output);
  try {
    keys.next_key();
    ADD_FAILURE() << "the break key was taken for a key";
  } catch (const OrderlyExit& exit) {
    EXPECT_EQ(exit.status(), 0);
  }
}

TEST(TerminalKeysTest, CollectingTakesTypedKeysAndKeepsThemInOrder) {
  support::Pipe pipe;
  OutputBuffer output(-1);
  TerminalKeys keys(pipe.read_end(), 0x7F, output);
  pipe.put("xy");
  keys.collect_arrived();
  int waiting = -1;
  // FIONREAD reporting 0 shows collect_arrived drained the pipe, so 'x' and 'y' now wait inside
  // the object.
  ioctl(pipe.read_end(), FIONREAD, &waiting);
  EXPECT_EQ(waiting, 0);
  // 'z' arrives after the collected bytes and must come out after them.
  pipe.put("z");
  pipe.close_write_end();
  EXPECT_EQ(keys_until_end(keys), (std::vector<Key>{'x', 'y', 'z'}));
}

TEST(TerminalKeysTest, CollectingMeetsTheBreakKey) {
  support::Pipe pipe;
  OutputBuffer output(-1);
  TerminalKeys keys(pipe.read_end(), 0x7F, output);
  // 'q' and the break key arrive together; collecting throws instead of keeping 'q'.
  pipe.put("q\x03");
  EXPECT_THROW(keys.collect_arrived(), OrderlyExit);
}

}  // namespace
}  // namespace varnek
