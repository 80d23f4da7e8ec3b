/*
 * Tests OutputBuffer on real files and pipes. Text stays in the buffer until flush or until it
 * fills a block, and pieces of any size come out whole and in order. A closed pipe ends the
 * program in order and silences the buffer, and any other write error becomes a RunError whose
 * code failure() keeps.
 */
#include "frontend/output_buffer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/orderly_exit.h"
#include "console/run_error.h"
#include "gtest/gtest.h"
#include "support/pipe.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

TEST(OutputBufferTest, SmallTextWaitsForTheFlushAndLargeTextGoesOutInBlocks) {
  support::TempDir dir;
  std::filesystem::path file = dir.write("out", "");
  int fd = open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  OutputBuffer output(fd);
  output.put("Write your query: ");
  // Text shorter than a block is only buffered: the file is still empty.
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  output.flush();
  // 18 is the length of "Write your query: ", all written by the one flush.
  EXPECT_EQ(std::filesystem::file_size(file), 18u);

  std::string expected = "Write your query: ";
  for (int i = 0; i < 5000; ++i) {
    std::string piece = std::to_string(i) + " abcdefghijklmnopqrstuvwxyz\n";
    output.put(piece);
    expected += piece;
  }
  // 5000 pieces of about 30 bytes each exceed kBlock, so at least one block went out before any
  // flush.
  EXPECT_GE(std::filesystem::file_size(file), OutputBuffer::kBlock);
  output.flush();
  close(fd);
  std::ifstream in(file, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

TEST(OutputBufferTest, TextLongerThanTheRestOfTheBlockGoesOutWholeAndInOrder) {
  support::TempDir dir;
  std::filesystem::path file = dir.write("out", "");
  int fd = open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  OutputBuffer output(fd);
  std::string expected;
  // Pieces that end exactly at the block's end, cross it, and span several blocks.
  for (std::size_t size : {OutputBuffer::kBlock - 3, std::size_t{3}, std::size_t{10},
                           3 * OutputBuffer::kBlock + 7, std::size_t{1}}) {
    std::string piece(size, static_cast<char>('a' + expected.size() % 26));
    output.put(piece);
    expected += piece;
  }
  output.flush();
  close(fd);
  std::ifstream in(file, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

TEST(OutputBufferTest, ClosedPipeEndsTheProgramInOrderAndThenDropsOutput) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  // With SIGPIPE ignored, a write to a pipe without a reader fails with EPIPE instead of killing
  // the test process; the previous action is restored at the end.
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
  // Once closed, the buffer takes text and flushes without writing or throwing, and flush_at_end
  // reports no failure, because EPIPE is not kept as one.
  EXPECT_NO_THROW(output.put("more"));
  EXPECT_NO_THROW(output.flush());
  EXPECT_EQ(output.flush_at_end(), 0);
  EXPECT_EQ(output.failure(), 0);
  sigaction(SIGPIPE, &previous, nullptr);
}

TEST(OutputBufferTest, OtherWriteFailuresAreRunErrorsOfTheSystemCall) {
  // Every write to /dev/full fails with ENOSPC, which gives a write error other than a closed
  // pipe.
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
  // A new buffer on the same descriptor starts with no failure. flush_at_end returns the system
  // code instead of throwing the RunError.
  OutputBuffer at_end(fd);
  EXPECT_EQ(at_end.failure(), 0);
  at_end.put("SQL query: ");
  EXPECT_EQ(at_end.flush_at_end(), ENOSPC);
  EXPECT_EQ(at_end.failure(), ENOSPC);
  close(fd);
}

}  // namespace
}  // namespace varnek
