/*
 * Splits a fact file, or text copied into memory, into lines over one growable buffer whose unread
 * bytes are [begin_, end_). next_line searches for a line feed from scanned_ on; when none is
 * buffered it calls fill. fill slides the unread bytes to the front, grows the buffer by a quarter
 * when they fill it, and reads more. The padding after end_ is zeroed whenever end_ moves, so
 * block readers of whole_lines() see known bytes; such readers report what they took through
 * skip().
 */
#include "kb/fact_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varnek {
namespace {

// Removes the carriage returns of `line` in place and returns what is left.
std::string_view drop_carriage_returns(char* begin, char* end) {
  // A line with no carriage return is returned without a pass that moves bytes.
  char* first = static_cast<char*>(std::memchr(begin, '\r', end - begin));
  if (first == nullptr) return std::string_view(begin, end - begin);
  // std::remove shifts the kept bytes left inside the buffer, so the line is edited in place.
  char* last = std::remove(first, end, '\r');
  return std::string_view(begin, last - begin);
}

}  // namespace

std::unique_ptr<char[]> FactFile::new_buffer(std::size_t capacity) {
  // Every allocation carries the padding, so a block loaded near end_ stays inside it.
  return std::unique_ptr<char[]>(new char[capacity + PaddedBytes::kPadding]);
}

void FactFile::clear_slack() { std::memset(buffer_.get() + end_, 0, PaddedBytes::kPadding); }

// A buffer_size of 0 becomes 1, so fill() always has room to read into.
FactFile::FactFile(const std::string& name, std::size_t buffer_size)
    : buffer_(new_buffer(std::max<std::size_t>(buffer_size, 1))),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
  clear_slack();
  // With at_eof_ set, next_line never calls fill() on descriptor -1; it finds no bytes and returns
  // false because of error_.
  if (fd_ < 0) {
    error_ = errno;
    at_eof_ = true;
    return;
  }
  struct stat status;
  // Pipes, devices and directories leave size_ at 0.
  if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    size_ = static_cast<std::size_t>(status.st_size);
  }
}

// At the end from the start, so fill() is never reached for text.
FactFile::FactFile(Text text)
    : buffer_(new_buffer(std::max<std::size_t>(text.bytes.size(), 1))),
      capacity_(std::max<std::size_t>(text.bytes.size(), 1)),
      fd_(-1),
      size_(text.bytes.size()),
      end_(text.bytes.size()),
      at_eof_(true) {
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (!text.bytes.empty()) std::memcpy(buffer_.get(), text.bytes.data(), text.bytes.size());
  clear_slack();
}

FactFile::~FactFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool FactFile::next_line(std::string_view& line) {
  for (;;) {
    char* data = buffer_.get();
    // Bytes already searched before a fill are not searched again.
    if (void* feed = std::memchr(data + scanned_, '\n', end_ - scanned_)) {
      char* stop = static_cast<char*>(feed);
      line = drop_carriage_returns(data + begin_, stop);
      begin_ = scanned_ = stop - data + 1;
      return true;
    }
    scanned_ = end_;
    // Example with buffer 4 and "ab\ncd": the first fill reads "ab\nc" and gives "ab"; the next
    // fills slide "c" to the front, read "d", then meet the end, and "cd" is the last line.
    if (!at_eof_ && fill()) continue;
    // A failed read returns no partial last line.
    if (error_ != 0) return false;
    // The last line of the file has no line feed. Carriage returns alone do
    // not make a line: they are dropped before the line is looked at. (fill()
    // may have moved the buffer before it met the end of the file.)
    data = buffer_.get();
    line = drop_carriage_returns(data + begin_, data + end_);
    begin_ = scanned_ = end_;
    // When begin_ equals end_ the leftover is empty, so "ab\n" yields no extra empty line, and
    // later calls keep returning false.
    return !line.empty();
  }
}

PaddedBytes FactFile::whole_lines() const {
  const char* begin = buffer_.get() + begin_;
  const void* feed = ::memrchr(begin, '\n', end_ - begin_);
  // Example: unread "ab\ncd" gives the 3 bytes "ab\n"; with no line feed the size is 0.
  std::size_t size = feed == nullptr ? 0 : static_cast<const char*>(feed) - begin + 1;
  return PaddedBytes(std::string_view(begin, size));
}

bool FactFile::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  // This is reached only when one unfinished line fills the whole buffer. Capacity 4 grows to 5;
  // capacity 1 grows to 2 because 1 / 4 is 0.
  if (end_ == capacity_) {
    std::size_t grown = capacity_ + std::max<std::size_t>(capacity_ / 4, 1);
    std::unique_ptr<char[]> bigger = new_buffer(grown);
    std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ = grown;
  }
  ssize_t count;
  do {
    // A read cut short by a signal is retried rather than taken as an error.
    count = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
  } while (count < 0 && errno == EINTR);
  if (count < 0) error_ = errno;
  if (count > 0) end_ += static_cast<std::size_t>(count);
  clear_slack();
  // Both 0 (end) and a failure stop further reads.
  at_eof_ = count <= 0;
  return count > 0;
}

}  // namespace varnek
