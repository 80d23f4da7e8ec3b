// varnek-kb as a user meets it without a database server: its help, its
// refusals of bad arguments, a failed connection, a server that never answers
// and a bad vocabulary file.
// Every failure leaves standard output empty. The runs against a live server
// are tests/postgres/kb_tool_test.sh.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "kbtool/command_line.h"
#include "support/run_binary.h"

namespace varnek {
namespace {

// Runs varnek-kb with `args`, no input and an empty environment.
support::RunResult run_kb_tool(std::vector<std::string> args) {
  support::TempDir dir;
  args.insert(args.begin(), VARNEK_KB_BINARY);
  return support::run_command(std::move(args), dir.path(), "");
}

TEST(KbToolTest, HelpGoesToStandardOutput) {
  support::RunResult result = run_kb_tool({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, usage_text());
  EXPECT_EQ(result.errors, "");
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
    support::RunResult result = run_kb_tool(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors,
              std::string("varnek-kb: ") + c.message +
                  "\nUsage: varnek-kb [--schema NAME] [--vocabulary FILE] CONNINFO > varnek.dba\n"
                  "Try 'varnek-kb --help' for more.\n");
  }
}

TEST(KbToolTest, AFailedConnectionEndsWithStatus1AndLibpqsReason) {
  support::TempDir nowhere;  // no server has its socket here
  support::RunResult result =
      run_kb_tool({"host=" + nowhere.path().string() + " dbname=shop connect_timeout=5"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(result.errors.starts_with("varnek-kb: cannot connect to the database: "))
      << result.errors;
  EXPECT_NE(result.errors.find(nowhere.path().string()), std::string::npos) << result.errors;
  EXPECT_TRUE(result.errors.ends_with("\n"));
}

TEST(KbToolTest, AServerThatNeverAnswersEndsTheWaitAtTheConnectTimeout) {
  // A socket where libpq looks for a server: it takes the connection, but
  // nothing ever reads the start-up message or answers it.
  support::TempDir silent;
  int server = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = (silent.path() / ".s.PGSQL.5432").string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 4), 0);

  auto start = std::chrono::steady_clock::now();
  support::RunResult result =
      run_kb_tool({"host=" + silent.path().string() + " dbname=shop connect_timeout=2"});
  auto waited = std::chrono::steady_clock::now() - start;
  close(server);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "varnek-kb: cannot connect to the database: timeout expired\n");
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST(KbToolTest, ABadVocabularyFileEndsWithStatus1BeforeConnecting) {
  support::TempDir dir;
  std::string file = dir.write("words.dba", "question(\"Which\")\nverb \"has\"\n").string();
  support::TempDir nowhere;
  support::RunResult result =
      run_kb_tool({"--vocabulary", file, "host=" + nowhere.path().string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "varnek-kb: " + file + ":2: not a fact: unknown fact name (error 1407)\n");
}

}  // namespace
}  // namespace varnek
