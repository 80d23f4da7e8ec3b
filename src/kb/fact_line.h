#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/term.h"

namespace varnek {

/// A fact read straight from its line: the functor number and the names of
/// its arguments as views into the line.
struct FactLine {
  static constexpr std::size_t kMaxArgs = 4;
  int functor = 0;
  std::size_t arg_count = 0;
  std::array<std::string_view, kMaxArgs> args;
};

/// Reads the common fact line, a record of quoted names without escapes,
/// without building a Value: it finds the functor among the alternatives and
/// takes each name as a view into the line. A line it does not take is left to
/// RNT_ReadTerm, which reads every line and names the error of a bad one;
/// whatever this reader takes, RNT_ReadTerm reads to the same fact.
class FactLineReader {
 public:
  /// REQUIRES: `type` is a record type and outlives the reader.
  explicit FactLineReader(const TypeDesc& type);

  /// True iff `line` is a fact of the type whose arguments are all quoted
  /// names closed on the line and holding no backslash; `fact` then holds it.
  /// False for every other line (well formed or not); `fact` is then undefined.
  bool read(std::string_view line, FactLine& fact) const;

 private:
  // The alternative named `functor` (1-based), or 0 when none is, or when it
  // takes anything but up to kMaxArgs names.
  int find_functor(std::string_view functor) const;

  const TypeDesc& type_;
  // The numbers of the alternatives taken, by the first byte of their names.
  std::array<std::vector<int>, 256> by_first_byte_;
};

/// Appends the fact with functor number `functor` of the fact type and the
/// names `args` (as many as it takes) at the end of the facts of its kind.
void append_fact(int functor, const std::string_view* args, KnowledgeBase& kb);

}  // namespace varnek
