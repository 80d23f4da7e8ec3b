#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace varnek {

/// The lines of a fact file, read in large blocks. A line is every byte up to
/// the next line feed, with every carriage return dropped; the last line needs
/// no line feed. Lines may be of any length. The file is closed when the
/// object goes, on every way out.
class FactFile {
 public:
  /// The size of the first buffer; it grows by a quarter whenever one line fills it.
  static constexpr std::size_t kDefaultBufferSize = 65536;

  /// Opens `name` (relative to the working directory) for reading. Raises
  /// run-time error 7000 + errno when it cannot be opened (7002: no such file);
  /// its errors are about the fact file `name` (RunError::fact_file).
  explicit FactFile(const std::string& name, std::size_t buffer_size = kDefaultBufferSize);
  ~FactFile();
  FactFile(const FactFile&) = delete;
  FactFile& operator=(const FactFile&) = delete;

  /// Takes the next line into `line`, which stays valid until the next call.
  /// Returns false at the end of the file, when no byte is left before it.
  /// Raises run-time error 7000 + errno when reading fails (7021 when the name
  /// is a directory).
  bool next_line(std::string_view& line);

 private:
  /// Reads the next block behind the unread bytes, first moving them to the
  /// front of the buffer and growing it when they fill it. Returns false at
  /// the end of the file.
  bool fill();

  std::string name_;  // the file's errors name it
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  int fd_;                   // opened last, so that nothing after the open can fail and leak it
  std::size_t begin_ = 0;    // first unread byte
  std::size_t end_ = 0;      // one past the last byte read from the file
  std::size_t scanned_ = 0;  // [begin_, scanned_) is known to hold no line feed
  bool at_eof_ = false;
};

}  // namespace varnek
