#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "kb/padded_bytes.h"

namespace varnek {

/// The lines of a fact file, read in large blocks, or of fact text already in
/// memory. A line is every byte up to the next line feed, with every carriage
/// return dropped; the last line needs no line feed. Lines may be of any
/// length. A file is closed when the object goes, on every way out.
class FactFile {
 public:
  /// The size of the first buffer; it grows by a quarter whenever one line fills it.
  static constexpr std::size_t kDefaultBufferSize = 65536;

  /// Fact text held by the caller, split into lines like a file's bytes.
  struct Text {
    std::string_view bytes;
  };

  /// Opens `name` (relative to the working directory) for reading. When it
  /// cannot be opened there are no lines, and error() tells why.
  explicit FactFile(const std::string& name, std::size_t buffer_size = kDefaultBufferSize);
  /// The lines of `text`, of which it keeps a copy.
  explicit FactFile(Text text);
  ~FactFile();
  FactFile(const FactFile&) = delete;
  FactFile& operator=(const FactFile&) = delete;

  /// Takes the next line into `line`, which stays valid until the next call.
  /// Returns false at the end of the file, when no byte is left before it, and
  /// when the file cannot be opened or read.
  bool next_line(std::string_view& line);

  /// The bytes read but not yet taken, up to and including their last line
  /// feed: the whole lines that next_line() would give one by one, except that
  /// their carriage returns are still in them. Empty when no whole line is
  /// buffered. A reader that takes lines straight from these bytes says how
  /// many bytes it took with skip(). Valid until the next call of any method.
  /// The buffer keeps the padding readable after them, so that a reader may
  /// load them a block at a time.
  PaddedBytes whole_lines() const;

  /// Takes the first `count` bytes of whole_lines() as lines already read.
  /// REQUIRES: the first `count` bytes of whole_lines() end with a line feed.
  void skip(std::size_t count) {
    begin_ += count;
    if (scanned_ < begin_) scanned_ = begin_;
  }

  /// The size of the file when it was opened, or of the text; 0 when it
  /// cannot be told.
  std::size_t size() const { return size_; }

  /// The system's error code (errno) when the file could not be opened or
  /// read: 2 when there is no such file, 21 when the name is a directory; 0
  /// while nothing failed.
  int error() const { return error_; }

 private:
  /// Reads the next block behind the unread bytes, first moving them to the
  /// front of the buffer and growing it when they fill it. Returns false at
  /// the end of the file and when reading fails.
  bool fill();

  // A buffer of `capacity` bytes and the padding.
  static std::unique_ptr<char[]> new_buffer(std::size_t capacity);
  // Zeroes the padding after the last byte read, so that a reader that
  // loads them loads known bytes. Only these are written: the rest of a
  // large buffer that a small file leaves unused is never touched.
  void clear_slack();

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  // Opened last, so that nothing after the open can fail and leak it; -1 for text in memory.
  int fd_;
  int error_ = 0;            // the system's error code of a failed open or read
  std::size_t size_ = 0;     // see size()
  std::size_t begin_ = 0;    // first unread byte
  std::size_t end_ = 0;      // one past the last byte read from the file
  std::size_t scanned_ = 0;  // [begin_, scanned_) is known to hold no line feed
  bool at_eof_ = false;
};

}  // namespace varnek
