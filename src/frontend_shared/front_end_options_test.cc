/*
 * Checks parse_front_end_options against argument lists it must accept, comparing every field, and
 * against lists it must refuse, comparing the exact error sentence.
 */
#include "frontend_shared/front_end_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// "--timeout=2147483" accepts the maximum, and in that case the second -d is taken as the value of
// the first.
TEST(FrontEndOptionsTest, ReadsTheOptions) {
  const struct {
    std::vector<const char*> args;
    // Fields in order are help, version, database and timeout; 10 is the timeout these cases
    // expect when none is given.
    FrontEndOptions expected;
  } kCases[] = {
      {{}, {false, false, std::nullopt, 10}},
      {{"--database", "dbname=shop"}, {false, false, "dbname=shop", 10}},
      {{"-d", "postgresql:///shop?host=/run/postgresql"},
       {false, false, "postgresql:///shop?host=/run/postgresql", 10}},
      {{"--database=", "--timeout", "3"}, {false, false, "", 3}},
      {{"--timeout=2147483", "-d", "-d"}, {false, false, "-d", 2147483}},
      {{"--help"}, {true, false, std::nullopt, 10}},
      {{"--version", "--database", "shop"}, {false, true, "shop", 10}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    FrontEndOptions options;
    std::string error;
    // ASSERT returns from the whole test, so one refused list skips the cases after it.
    ASSERT_TRUE(parse_front_end_options(c.args, options, error)) << error;
    EXPECT_EQ(options.help, c.expected.help);
    EXPECT_EQ(options.version, c.expected.version);
    EXPECT_EQ(options.database, c.expected.database);
    EXPECT_EQ(options.timeout_seconds, c.expected.timeout_seconds);
  }
}

TEST(FrontEndOptionsTest, RefusesWhatItCannotUse) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } kCases[] = {
      {{"--database"}, "option --database needs a value"},
      {{"-d"}, "option -d needs a value"},
      {{"--timeout"}, "option --timeout needs a value"},
      {{"--timeout", "0"},
       "--timeout needs a whole number of seconds from 1 to 2147483, not \"0\""},
      {{"--timeout=2147484"},
       "--timeout needs a whole number of seconds from 1 to 2147483, not \"2147484\""},
      {{"--timeout", "1.5"},
       "--timeout needs a whole number of seconds from 1 to 2147483, not \"1.5\""},
      {{"--timeout", "+5"},
       "--timeout needs a whole number of seconds from 1 to 2147483, not \"+5\""},
      {{"--timeout", ""}, "--timeout needs a whole number of seconds from 1 to 2147483, not \"\""},
      {{"--databases=shop"}, "unknown option --databases=shop"},
      {{"-x"}, "unknown option -x"},
      {{"--help", "shop"}, "unexpected argument shop"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    FrontEndOptions options;
    std::string error;
    // Both the parser's messages and read_seconds's are matched word for word, so changing either
    // wording means changing these cases; "+5" and "" show that a sign and an empty text are
    // refused.
    EXPECT_FALSE(parse_front_end_options(c.args, options, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace varnek
