/*
 * Checks the run-time error helpers: the exit status for an error number, the number and call site
 * that a failed system call's error carries, and the per-thread recording of call sites.
 */
#include "console/run_error.h"

#include <thread>

#include "gtest/gtest.h"

namespace varnek {
namespace {

TEST(RunErrorTest, ExitStatusIsTheLowByteAndNeverZero) {
  static const struct {
    int number;
    int status;
  } kCases[] = {
      {7002, 90},  {1407, 127}, {1040, 16},  {1010, 242}, {1001, 233},
      {1002, 234}, {7000, 88},  {7168, 255}, {1280, 255}, {255, 255},
  };
  // 7002 is 27 × 256 + 90, so its status is 90; 7168 and 1280 are multiples of 256, so their low
  // byte 0 becomes 255.
  for (const auto& c : kCases) EXPECT_EQ(exit_status_for_error(c.number), c.status) << c.number;
}

TEST(RunErrorTest, OsErrorNumberKeepsTheSystemCode) {
  static const struct {
    int system_code;
    int number;
  } kCases[] = {{2, 7002}, {13, 7013}, {999, 7999}, {1000, 7000}, {1450, 7000}};
  for (const auto& c : kCases) {
    RUN_Cursor("kb", 9);
    try {
      RUN_OsError(c.system_code);
      ADD_FAILURE() << "RUN_OsError returned";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), c.number);
      // Codes of 1000 or more all number 7000, yet the error keeps the code as given.
      EXPECT_EQ(error.system_code(), c.system_code);
      EXPECT_STREQ(error.site().module, "kb");
      EXPECT_EQ(error.site().pos, 9);
    }
  }
}

// A thread's call sites are its own: another thread recording one does not
// move the site this thread's error reports.
TEST(RunErrorTest, EachThreadRecordsItsOwnCallSite) {
  RUN_Cursor("here", 1);
  std::thread([] { RUN_Cursor("there", 2); }).join();
  EXPECT_STREQ(RUN_CurrentCursor().module, "here");
  EXPECT_EQ(RUN_CurrentCursor().pos, 1);
}

}  // namespace
}  // namespace varnek
