/*
 * Checks connect_timeout_seconds() on empty, non-positive, small, padded, signed, malformed and
 * overflowing values.
 */
#include "answers/connect_timeout.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

TEST(ConnectTimeoutTest, GivenSecondsOrTheDefault) {
  const struct {
    const char* given;
    std::optional<int> seconds;
  } kCases[] = {
      {"", kDefaultConnectTimeoutSeconds},
      {"0", kDefaultConnectTimeoutSeconds},
      {"-5", kDefaultConnectTimeoutSeconds},
      {"1", 2},
      {"2", 2},
      {"30", 30},
      {" 7 ", 7},
      {"+4", 4},
      {"abc", std::nullopt},
      {"3s", std::nullopt},
      {"99999999999", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : kCases) {
    // Labels each failure with the input text that caused it.
    SCOPED_TRACE(c.given);
    EXPECT_EQ(connect_timeout_seconds(c.given), c.seconds);
  }
}

}  // namespace
}  // namespace varnek
