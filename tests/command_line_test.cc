// The command line of varnek: help, version, refusals, and a database that
// cannot be reached, each before anything else happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using support::RunResult;

// Runs varnek with `args` in an empty directory: no fact file, so that any
// start of the dialogue would show.
RunResult run_with(std::vector<std::string> args) {
  support::TempDir dir;
  args.insert(args.begin(), VARNEK_BINARY);
  // The piped question would be translated if the dialogue started, so any output or success from
  // it breaks the expectations below; PATH is set to the system directories only.
  return support::run_command(args, dir.path(), "Which shops has good beer?\n",
                              {"PATH=/usr/bin:/bin"});
}

TEST(VarnekCommandLineTest, HelpAndVersionWriteToStandardOutputOnly) {
  RunResult help = run_with({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_TRUE(help.output.starts_with(
      "Usage: varnek [--database CONNINFO] [--timeout SECONDS]\n\nTranslates "))
      << help.output;
  // Each part is searched for anywhere in the text. The first part spans a line break, so it also
  // fixes where the help text wraps.
  for (const char* part : {"fact\nfile varnek.dba in the working directory", "-d, --database",
                           "--timeout SECONDS", "Exit status:", "  2  the command line is wrong"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
  RunResult version = run_with({"--version"});
  EXPECT_EQ(version.status, 0);
  // VARNEK_VERSION is joined to the literals at compile time, so the expected line holds exactly
  // the version the build defines.
  EXPECT_EQ(version.output, "varnek " VARNEK_VERSION "\n");
}

// The unknown option is refused even though a valid database follows it. For the timeout, the
// upper bound 2147483 is the largest whole number of seconds whose milliseconds, 2147483000, stay
// below 2147483647.
TEST(VarnekCommandLineTest, AWrongCommandLineEndsWithStatus2BeforeAnythingElse) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } kCases[] = {
      {{"--database"}, "varnek: option --database needs a value\n"},
      {{"--bogus", "--database", "dbname=shop"}, "varnek: unknown option --bogus\n"},
      {{"-d", "dbname=shop", "--timeout", "soon"},
       "varnek: --timeout needs a whole number of seconds from 1 to 2147483, not \"soon\"\n"},
      {{"shop"}, "varnek: unexpected argument shop\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    RunResult result = run_with(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, std::string(c.error) +
                                 "Usage: varnek [--database CONNINFO] [--timeout SECONDS]\n"
                                 "Try 'varnek --help' for more.\n");
  }
}

// Every program reads its command line with the same parser and refuses a
// wrong one the same way: what is wrong, its usage line (wrapped to fit 80
// columns), a hint, status 2.
TEST(VarnekCommandLineTest, EveryProgramRefusesAWrongCommandLineAlike) {
  // A binary is listed only when the build defines its macro. The varnek-web usage wraps onto a
  // second line indented 18 spaces, the width of "Usage: varnek-web ".
  const struct {
    const char* binary;
    const char* name;
    const char* usage;
  } kPrograms[] = {
      {VARNEK_BINARY, "varnek", "[--database CONNINFO] [--timeout SECONDS]"},
#ifdef VARNEK_WINDOW_BINARY
      {VARNEK_WINDOW_BINARY, "varnek-window", "[--database CONNINFO] [--timeout SECONDS]"},
#endif
#ifdef VARNEK_WEB_BINARY
      {VARNEK_WEB_BINARY, "varnek-web",
       "[--listen ADDRESS:PORT] [--allow-host NAME]\n"
       "                  [--database CONNINFO] [--timeout SECONDS]"},
#endif
#ifdef VARNEK_KB_BINARY
      {VARNEK_KB_BINARY, "varnek-kb", "[--schema NAME] [--vocabulary FILE] CONNINFO > varnek.dba"},
#endif
  };
  // An option written with = is named whole in the refusal, and a flag such as --help that is
  // given a value is refused rather than acted on.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } kCases[] = {
      {{"--bogus", "x"}, "unknown option --bogus"},
      {{"--bogus=1"}, "unknown option --bogus=1"},
      {{"--help=yes"}, "option --help takes no value"},
  };
  for (const auto& program : kPrograms) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(program.name) + " " + c.error);
      support::TempDir dir;
      std::vector<std::string> args = c.args;
      args.insert(args.begin(), program.binary);
      // Nothing is piped in, since the refusal must come without reading any input.
      RunResult result = support::run_command(args, dir.path(), "", {"PATH=/usr/bin:/bin"});
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.output, "");
      std::string name = program.name;
      EXPECT_EQ(result.errors, name + ": " + c.error + "\nUsage: " + name + " " + program.usage +
                                   "\nTry '" + name + " --help' for more.\n");
    }
  }
}

// The connection comes before the fact file, which this directory lacks.
TEST(VarnekCommandLineTest, AnUnreachableDatabaseEndsWithStatus1AndOneLine) {
  // The first reason shows libpq's socket path, built from the host directory, ".s.PGSQL." and the
  // port. The second host holds raw escape and bell bytes, which the report must show as written
  // escapes. The third quote is never closed.
  const struct {
    const char* conninfo;
    const char* reason;
  } kCases[] = {
      {"host=/nonexistent/dir port=5999",
       "connection to server on socket \"/nonexistent/dir/.s.PGSQL.5999\" failed: No such file "
       "or directory Is the server running locally and accepting connections on that socket?"},
      {"host='/tmp/\x1b]0;x\x07'", "\\x1b]0;x\\x07"},
      {"dbname='open", "unterminated quoted string in connection info string"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.conninfo);
    RunResult result = run_with({"--database", c.conninfo});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.errors.starts_with("varnek: cannot connect to the database: "))
        << result.errors;
    EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
    // The only newline is the last byte, so a reason of several lines must reach standard error
    // joined into one line.
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
  }
}

// The PostgreSQL client library is loaded only for --database. Here the loader
// finds a file of that name that is no library, before the system's.
TEST(VarnekCommandLineTest, TheClientLibraryIsLoadedOnlyToConnect) {
  support::TempDir dir;
  // Two hundred 'x' bytes and some text make a file the loader rejects; LD_LIBRARY_PATH below
  // points the loader at its directory.
  std::filesystem::path library =
      dir.write("lib/libpq.so.5", std::string(200, 'x') + " is text, not a library\n");
  std::filesystem::copy_file(VARNEK_SOURCE_DIR "/sample/varnek.dba", dir.path() / "varnek.dba");
  std::vector<std::string> env = {"PATH=/usr/bin:/bin",
                                  "LD_LIBRARY_PATH=" + library.parent_path().string()};
  const std::string question = "Which shops has good beer?\n";

  RunResult plain = support::run_varnek(dir.path(), question, env);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.errors, "");
  // Without --database, the run succeeds and its output matches a run with the normal environment,
  // so the fake library was never loaded.
  EXPECT_EQ(plain.output, support::run_varnek(dir.path(), question, {"PATH=/usr/bin:/bin"}).output);
  EXPECT_NE(plain.output.find("SQL query: SELECT"), std::string::npos) << plain.output;

  RunResult connecting =
      support::run_command({VARNEK_BINARY, "--database", "dbname=shop"}, dir.path(), question, env);
  EXPECT_EQ(connecting.status, 1);
  EXPECT_EQ(connecting.output, "");
  // With --database, the loader opens the fake file, and its reason (the path, then "invalid ELF
  // header") becomes the connection error, with status 1.
  EXPECT_EQ(connecting.errors, "varnek: cannot connect to the database: " + library.string() +
                                   ": invalid ELF header\n");
}

}  // namespace
}  // namespace varnek
