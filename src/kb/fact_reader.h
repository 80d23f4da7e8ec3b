#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "util/function_ref.h"

namespace varnek {

// Legacy names, in plain words (RNT_: the run-time term routines):
//   RNT_Consult      reads a fact file into the knowledge base

/// Why fact text was not read to its end.
struct FactError {
  /// The run-time error number: that of RNT_ReadTerm for a bad line, 7000 +
  /// the system's code when the file could not be opened or read
  /// (os_error_number); 0 when the text was read to its end.
  int number = 0;
  /// The system's error code (errno) when the file could not be opened or read; else 0.
  int system_code = 0;
  /// The 1-based number of the bad line; 0 when the file failed.
  std::size_t line = 0;

  explicit operator bool() const { return number != 0; }
};

/// Takes each fact read, in text order. The value is reused for the next line,
/// so a taker that keeps a fact keeps a copy.
using FactTaker = FunctionRef<void(const Value& fact)>;

/// Reads `text` one fact of `type` per line and offers each fact to `take`.
/// A line is every byte up to the next line feed, with every carriage return
/// dropped; the last line needs no line feed, and when nothing but carriage
/// returns follows the last line feed there is no further line. An empty line
/// is a bad line. Anything after a fact on its line is ignored. Returns the
/// error of the first bad line; the facts of the lines before it have been
/// offered.
FactError read_fact_text(const TypeDesc& type, std::string_view text, FactTaker take);

/// Reads the file `file_name` (relative to the working directory) as
/// read_fact_text reads text, in large blocks, and closes it on every way out.
/// Also returns the error of a file that cannot be opened or read.
FactError read_fact_file(const TypeDesc& type, const std::string& file_name, FactTaker take);

/// Reads the file `file_name` like read_fact_file and appends each fact to
/// `kb` with RNT_Assertz, in file order. Returns at the end of the file; an
/// empty file adds nothing.
///
/// Raises the error read_fact_file returns as a run-time error: 7000 + errno
/// when the file cannot be opened or read (7002: no such file, 7021: a
/// directory), the errors of RNT_ReadTerm on the first bad line. The facts of
/// the lines before it stay in `kb`.
void RNT_Consult(const TypeDesc& type, const std::string& file_name, KnowledgeBase& kb);

}  // namespace varnek
