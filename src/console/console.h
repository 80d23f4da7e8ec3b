#pragma once

#include <string>
#include <string_view>

namespace varnek {

/// The text console the dialogue talks to. Front ends (the terminal, a pipe, a
/// window, a test buffer) implement it; the core only writes text and reads lines.
class Console {
 public:
  virtual ~Console() = default;

  /// Appends the bytes of `text` to the console text, exactly as given.
  virtual void write(std::string_view text) = 0;

  /// Reads one line into `line` (without its line end). Returns false when the
  /// read fails: the user pressed Escape, or the input has ended.
  virtual bool read_line(std::string& line) = 0;

  /// Gives the user `line` (ending in a line feed) apart from the console text,
  /// where a program's diagnostics go (standard error, say): a note on an error
  /// that the console text has reported. By default the note is dropped.
  virtual void write_diagnostic(std::string_view line) { (void)line; }
};

}  // namespace varnek
