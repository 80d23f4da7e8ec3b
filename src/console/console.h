#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

/// The longest line a user can type, in bytes, unless the console is told
/// otherwise (Console::set_line_limit).
inline constexpr std::size_t kMaxTypedLine = 79;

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

  /// The longest line read_line delivers from typed keys, in bytes: keys typed
  /// beyond it are ignored. kMaxTypedLine until set otherwise.
  std::size_t line_limit() const { return line_limit_; }
  void set_line_limit(std::size_t bytes) { line_limit_ = bytes; }

 private:
  std::size_t line_limit_ = kMaxTypedLine;
};

}  // namespace varnek
