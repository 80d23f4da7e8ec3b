/*
 * Tests OutputBuffer against a temporary file, a pipe whose read end is closed, and /dev/full.
 * OutputFile owns an empty file opened for writing and reports its size and contents, so each test
 * checks what reached the file and when. Small text waits for flush, large text goes out block by
 * block, and pieces that cross a block's end arrive whole and in order. A failed write either ends
 * the program in the orderly way or raises the system's error.
 */
#include "terminal/output_buffer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "gtest/gtest.h"
#include "support/pipe.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// An empty file opened for writing, and what it holds.
class OutputFile {
 public:
  // dir_ and path_ come before fd_ in declaration order, so the file exists before it is opened.
  OutputFile() : path_(dir_.write("out", "")), fd_(open(path_.c_str(), O_WRONLY)) {}
  ~OutputFile() { close(fd_); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }
  std::uintmax_t size() const { return std::filesystem::file_size(path_); }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  support::TempDir dir_;
  std::filesystem::path path_;
  int fd_;
};

TEST(OutputBufferTest, SmallTextWaitsForTheFlushAndLargeTextGoesOutInBlocks) {
  OutputFile file;
  ASSERT_GE(file.fd(), 0);
  OutputBuffer output(file.fd());
  output.put("Write your query: ");
  EXPECT_EQ(file.size(), 0u);
  output.flush();
  // 18 is the length of "Write your query: ".
  EXPECT_EQ(file.size(), 18u);

  std::string expected = "Write your query: ";
  for (int i = 0; i < 5000; ++i) {
    std::string piece = std::to_string(i) + " abcdefghijklmnopqrstuvwxyz\n";
    output.put(piece);
    expected += piece;
  }
  // The 5000 pieces are at least 29 bytes each, more than one block in all, so full blocks were
  // written before this flush.
  EXPECT_GE(file.size(), OutputBuffer::kBlock);
  output.flush();
  EXPECT_EQ(file.contents(), expected);
}

TEST(OutputBufferTest, TextLongerThanTheRestOfTheBlockGoesOutWholeAndInOrder) {
  OutputFile file;
  ASSERT_GE(file.fd(), 0);
  OutputBuffer output(file.fd());
  std::string expected;
  // Pieces that end exactly at the block's end, cross it, and span several blocks.
  for (std::size_t size : {OutputBuffer::kBlock - 3, std::size_t{3}, std::size_t{10},
                           3 * OutputBuffer::kBlock + 7, std::size_t{1}}) {
    std::string piece(size, static_cast<char>('a' + expected.size() % 26));
    output.put(piece);
    expected += piece;
  }
  output.flush();
  EXPECT_EQ(file.contents(), expected);
}

TEST(OutputBufferTest, ClosedPipeEndsTheProgramInOrderAndThenDropsOutput) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  // SIGPIPE is ignored here so that the write fails with EPIPE instead of ending the test process;
  // the old action is put back at the end.
  sigaction(SIGPIPE, &ignore, &previous);
  support::Pipe pipe;
  pipe.close_read_end();
  OutputBuffer output(pipe.write_end());
  output.put("Question : ");
  try {
    output.flush();
    ADD_FAILURE() << "flush to a closed pipe returned";
  } catch (const OrderlyExit& exit) {
    EXPECT_EQ(exit.status(), 0);
  }
  // After EPIPE the output is closed: later put and flush do nothing, and neither flush_at_end nor
  // failure reports a failure.
  EXPECT_NO_THROW(output.put("more"));
  EXPECT_NO_THROW(output.flush());
  EXPECT_EQ(output.flush_at_end(), 0);
  EXPECT_EQ(output.failure(), 0);
  sigaction(SIGPIPE, &previous, nullptr);
}

TEST(OutputBufferTest, OtherWriteFailuresAreRunErrorsOfTheSystemCall) {
  int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  OutputBuffer output(fd);
  output.put("Question : ");
  try {
    output.flush();
    ADD_FAILURE() << "flush to a full device returned";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrOs + ENOSPC);
  }
  EXPECT_EQ(output.failure(), ENOSPC);
  // A second buffer on the same full device shows flush_at_end returning ENOSPC instead of raising
  // it, while still recording it in failure.
  OutputBuffer at_end(fd);
  EXPECT_EQ(at_end.failure(), 0);
  at_end.put("SQL query: ");
  EXPECT_EQ(at_end.flush_at_end(), ENOSPC);
  EXPECT_EQ(at_end.failure(), ENOSPC);
  close(fd);
}

}  // namespace
}  // namespace varnek
