#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/padded_bytes.h"
#include "kb/term.h"

namespace varnek {

/// A fact read straight from its line: the functor number and the names of
/// its arguments as views into the line, each with its hash.
struct FactLine {
  static constexpr std::size_t kMaxArgs = 4;
  int functor = 0;
  std::size_t arg_count = 0;
  std::array<HashedName, kMaxArgs> args;
};

/// Reads the common fact line, a record of quoted names without escapes,
/// without building a Value: it finds the functor among the alternatives and
/// takes each name as a view into the line. A line it does not take is left to
/// RNT_ReadTerm, which reads every line and names the error of a bad one;
/// whatever this reader takes, RNT_ReadTerm reads to the same fact.
class FactLineReader {
 public:
  /// The bytes the reader loads and compares at once: it may load up to this
  /// many bytes after a line feed, which the padding of PaddedBytes covers.
  static constexpr std::size_t kBlock = 16;

  /// REQUIRES: `type` is a record type and outlives the reader.
  explicit FactLineReader(const TypeDesc& type);

  /// True iff `line` is a fact of the type whose arguments are all quoted
  /// names closed on the line and holding no backslash; `fact` then holds it,
  /// its names being views into a copy of the line that the reader keeps until
  /// the next read(). False for every other line (well formed or not); `fact`
  /// is then undefined.
  bool read(std::string_view line, FactLine& fact);

  /// Reads the first of `lines`, bytes that end with a line feed, as read()
  /// reads a line, with the names as views into `lines`. Only a line that ends
  /// right after the fact's closing parenthesis and holds no carriage return
  /// is taken (any other line is left to read() after the carriage returns are
  /// dropped). Returns the length of the line taken with its line feed, or 0.
  /// The reader loads the bytes of a line a block at a time, and so may load
  /// (and ignore) some of the padding after the line feed that ends it.
  /// REQUIRES: `lines` is not empty. Inline: the load calls it for every line.
  std::size_t read_first_line(PaddedBytes lines, FactLine& fact) const {
    const char* end = read_fact(lines.data(), fact);
    if (end == nullptr || *end != '\n') return 0;
    return static_cast<std::size_t>(end + 1 - lines.data());
  }

 private:
  // Reads the fact at `at`, whose line ends with a line feed that stops every
  // scan, and is followed by the padding of PaddedBytes. Returns the byte after its closing
  // parenthesis, or nullptr when the line is not taken.
  const char* read_fact(const char* at, FactLine& fact) const;

  // The alternative (1-based) whose name, followed by a left parenthesis,
  // begins at `at`, or 0 when there is none or when it takes anything but up
  // to kMaxArgs names. The functor thus ends where RNT_ReadTerm ends it.
  int functor_at(const char* at) const;

  // An alternative the reader takes: its number, and its name followed by a
  // left parenthesis as the bytes to compare at the start of a line, with a
  // mask of 0xFF over those bytes and zeros past them.
  struct Candidate {
    int number;
    std::array<unsigned char, kBlock> bytes;
    std::array<unsigned char, kBlock> mask;
  };

  const TypeDesc& type_;
  // The alternatives taken, by the first byte of their names.
  std::array<std::vector<Candidate>, 256> by_first_byte_;
  PaddedBuffer line_;  // the line read() reads, with a line feed after it
};

/// Appends the fact with functor number `functor` of the fact type and the
/// names `args` (as many as it takes) at the end of the facts of its kind.
void append_fact(int functor, const HashedName* args, KnowledgeBase& kb);

}  // namespace varnek
