#pragma once

#include "console/key_source.h"
#include "terminal/input_bytes.h"

namespace varnek {

/// The keys of input that is no terminal (a file or a pipe): every byte is a
/// key as it is, except the line ends. A line feed is Enter; a carriage return is
/// Enter too, and a line feed directly after it belongs to the same Enter, so
/// that files with CR LF line ends read like the others. The end of the input is
/// kInputEnded. Waiting for input writes out `output` first.
class BatchKeys : public KeySource {
 public:
  BatchKeys(int fd, OutputBuffer& output) : input_(fd, output) {}

  Key next_key() override;
  /// A line that has arrived whole and holds no control byte; waits first, as
  /// next_key does, when no byte is kept.
  bool take_plain_line(std::string_view& line) override;

 private:
  InputBytes input_;
  bool after_return_ = false;
};

}  // namespace varnek
