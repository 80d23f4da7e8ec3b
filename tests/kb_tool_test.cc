// varnek-kb as a user meets it without a database server: its help, its
// refusals of bad arguments, a failed connection and a bad vocabulary file.
// Every failure leaves standard output empty. The runs against a live server
// are tests/postgres/kb_tool_test.sh.
#include <gtest/gtest.h>

#include "kbtool/command_line.h"
#include "support/run_command.h"

namespace varnek {
namespace {

support::CommandResult run_kb_tool(std::vector<std::string> args) {
  support::TempDir dir;
  return support::run_command(VARNEK_KB_BINARY, std::move(args), dir.path());
}

TEST(KbToolTest, HelpGoesToStandardOutput) {
  support::CommandResult result = run_kb_tool({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, usage_text());
  EXPECT_EQ(result.err, "");
}

TEST(KbToolTest, BadArgumentsEndWithStatus2AndAHint) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no connection string given"},
      {{"--table", "x", "dbname=shop"}, "unknown option --table"},
      {{"dbname=shop", "--schema"}, "option --schema needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    support::CommandResult result = run_kb_tool(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("varnek-kb: ") + c.message + "\nTry 'varnek-kb --help'.\n");
  }
}

TEST(KbToolTest, AFailedConnectionEndsWithStatus1AndLibpqsReason) {
  support::TempDir nowhere;  // no server has its socket here
  support::CommandResult result =
      run_kb_tool({"host=" + nowhere.path().string() + " dbname=shop connect_timeout=5"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with("varnek-kb: cannot connect to the database: ")) << result.err;
  EXPECT_NE(result.err.find(nowhere.path().string()), std::string::npos) << result.err;
  EXPECT_TRUE(result.err.ends_with("\n"));
}

TEST(KbToolTest, ABadVocabularyFileEndsWithStatus1BeforeConnecting) {
  support::TempDir dir;
  std::string file = dir.write("words.dba", "question(\"Which\")\nverb \"has\"\n").string();
  support::TempDir nowhere;
  support::CommandResult result =
      run_kb_tool({"--vocabulary", file, "host=" + nowhere.path().string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "varnek-kb: " + file + ":2: not a fact: unknown fact name (error 1407)\n");
}

}  // namespace
}  // namespace varnek
