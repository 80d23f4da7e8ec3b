/*
 * Checks parse_kb_options against tables of argument lists. Accepted lists must fill every Options
 * field as expected, and refused lists must fail with exactly the expected sentence.
 */
#include "kbtool/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

TEST(CommandLineTest, ReadsOptionsAndTheConnectionString) {
  struct Case {
    std::vector<const char*> args;
    Options expected;
  } cases[] = {
      {{"dbname=shop"}, {false, "public", "", "dbname=shop"}},
      {{"--schema", "odd", "dbname=shop"}, {false, "odd", "", "dbname=shop"}},
      {{"dbname=shop", "--schema=odd", "--vocabulary", "v.dba"},
       {false, "odd", "v.dba", "dbname=shop"}},
      {{"--vocabulary=v.dba", ""}, {false, "public", "v.dba", ""}},
      {{"--", "-weird"}, {false, "public", "", "-weird"}},
      {{"-"}, {false, "public", "", "-"}},
      {{"--help"}, {true, "public", "", ""}},
      {{"-h", "dbname=shop"}, {true, "public", "", "dbname=shop"}},
  };
  for (const Case& c : cases) {
    // The first argument labels a failing row, or an empty label for an empty list, so the row can
    // be found among the cases.
    SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
    Options options;
    std::string error;
    // ASSERT ends the test at the first refused list and prints the parser's sentence, because the
    // fields compared below mean nothing after a failure.
    ASSERT_TRUE(parse_kb_options(c.args, options, error)) << error;
    EXPECT_EQ(options.help, c.expected.help);
    EXPECT_EQ(options.schema, c.expected.schema);
    EXPECT_EQ(options.vocabulary_file, c.expected.vocabulary_file);
    EXPECT_EQ(options.conninfo, c.expected.conninfo);
  }
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{}, "no connection string given"},
      {{"--schema", "odd"}, "no connection string given"},
      {{"dbname=a", "dbname=b"}, "more than one connection string: dbname=b"},
      {{"dbname=a", "--schema"}, "option --schema needs a value"},
      {{"dbname=a", "--vocabulary"}, "option --vocabulary needs a value"},
      {{"--schemas=x", "dbname=a"}, "unknown option --schemas=x"},
      {{"-s", "x", "dbname=a"}, "unknown option -s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Options options;
    std::string error;
    // The error is compared word for word, so rewording a message in the parser needs the same
    // change in this table.
    EXPECT_FALSE(parse_kb_options(c.args, options, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace varnek
