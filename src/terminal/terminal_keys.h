#pragma once

#include "console/key_source.h"
#include "terminal/input_bytes.h"

namespace varnek {

/// The keys typed at a terminal in raw mode:
/// - `erase` (the terminal's erase character), 0x08 and 0x7F are kBackspace;
/// - Ctrl+D (0x04) is kEndKey;
/// - a line feed is kEnter, as the carriage return that Enter sends is;
/// - the sequences that cursor and function keys send (ESC [ parameters final,
///   ESC O x) are dropped whole, as is the ESC and printable byte (0x20..0x7E)
///   that Alt with a key sends; an ESC that no further byte follows within
///   kSequenceGapMs, or one followed by a control byte, is kEscape;
/// - Ctrl+C (0x03) is the break key: as soon as it arrives, whether read here or
///   by collect_arrived, the program ends in the orderly way (RUN_ExitZero);
/// - every other byte is a key as it is.
/// Bytes typed while the program is busy wait in the terminal, or in this object
/// once collected, and come in the order typed.
class TerminalKeys : public KeySource {
 public:
  static constexpr int kSequenceGapMs = 50;

  TerminalKeys(int fd, unsigned char erase, OutputBuffer& output)
      : input_(fd, output), erase_(erase) {}

  Key next_key() override;

  /// Takes the bytes typed so far without waiting: a break key among them ends
  /// the program now, the others are kept for next_key.
  void collect_arrived();

  /// True iff the terminal's input has ended: no further byte will arrive.
  bool ended() const { return input_.ended(); }

 private:
  bool have_byte(int timeout_ms);
  std::size_t fill(int timeout_ms);
  bool skip_key_sequence();

  InputBytes input_;
  unsigned char erase_;
};

}  // namespace varnek
