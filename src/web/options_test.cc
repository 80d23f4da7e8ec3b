/*
 * Tests parse_options against a table of command lines, checking the return value, the one-line
 * error and, on success, the host and port. Further tests check four things: the dialogue
 * programs' options land in Options::shared beside --listen; --allow-host gathers its names in
 * order; --help and --version each set only their own flag; and usage_text keeps every line under
 * 80 columns and ends in a line feed.
 */
#include "web/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek::web {
namespace {

TEST(OptionsTest, ReadsTheCommandLine) {
  // Each case gives the arguments after the program name and the expected result, error, host and
  // port; a case that succeeds must leave the error empty.
  const struct {
    std::vector<const char*> args;
    bool ok;
    const char* host;
    int port;
    const char* error;
  } kCases[] = {
      {{}, true, "127.0.0.1", 8080, ""},
      {{"--listen", "0.0.0.0:80"}, true, "0.0.0.0", 80, ""},
      {{"-l", "localhost:0"}, true, "localhost", 0, ""},
      {{"--listen=[::1]:0"}, true, "::1", 0, ""},
      {{"--listen="}, false, "", 0, "not an ADDRESS:PORT: "},
      {{"--", "--listen"}, false, "", 0, "unexpected argument --listen"},
      {{"--listen", "[::1]:9000"}, true, "::1", 9000, ""},
      {{"--listen", "127.0.0.1:65536"}, false, "", 0, "not an ADDRESS:PORT: 127.0.0.1:65536"},
      {{"--listen", "127.0.0.1"}, false, "", 0, "not an ADDRESS:PORT: 127.0.0.1"},
      {{"--listen", ":80"}, false, "", 0, "not an ADDRESS:PORT: :80"},
      {{"--listen", "h:8x"}, false, "", 0, "not an ADDRESS:PORT: h:8x"},
      {{"--listen"}, false, "", 0, "option --listen needs a value"},
      {{"--port", "1"}, false, "", 0, "unknown option --port"},
      {{"-d", "dbname=shop", "--timeout", "3", "-l", "127.0.0.1:1"}, true, "127.0.0.1", 1, ""},
  };
  for (const auto& c : kCases) {
    Options options;
    std::string error;
    // Streaming the error makes a wrong result show the parser's own message.
    EXPECT_EQ(parse_options(c.args, options, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
    // Host and port are compared only for the cases that succeed.
    if (c.ok) {
      EXPECT_EQ(options.host, c.host);
      EXPECT_EQ(options.port, c.port);
    }
  }
}

// Mixes a separate value (--database dbname=shop), --listen, and the "=" form of --timeout, so
// both ways of giving a value are read.
TEST(OptionsTest, SharesTheDialogueProgramsOptions) {
  const char* args[] = {"--database", "dbname=shop", "--listen", "[::1]:0", "--timeout=3"};
  Options options;
  std::string error;
  ASSERT_TRUE(parse_options(args, options, error)) << error;
  EXPECT_EQ(options.shared.database, "dbname=shop");
  EXPECT_EQ(options.shared.timeout_seconds, 3);
  EXPECT_EQ(options.host, "::1");
  // Reuses the Options from the good parse; only the start of the message is compared.
  const char* bad[] = {"--timeout", "0"};
  EXPECT_FALSE(parse_options(bad, options, error));
  EXPECT_TRUE(error.starts_with("--timeout needs a whole number of seconds")) << error;
}

TEST(OptionsTest, AllowHostGathersNames) {
  const char* args[] = {"--allow-host", "varnek.example", "-l",
                        "0.0.0.0:80",   "--allow-host",   "10.0.0.5"};
  Options options;
  std::string error;
  ASSERT_TRUE(parse_options(args, options, error)) << error;
  EXPECT_EQ(options.allowed_hosts, (std::vector<std::string>{"varnek.example", "10.0.0.5"}));
  // An empty value counts as none: both forms must give the same message.
  for (std::vector<const char*> bad :
       {std::vector<const char*>{"--allow-host"}, std::vector<const char*>{"--allow-host", ""}}) {
    EXPECT_FALSE(parse_options(bad, options, error));
    EXPECT_EQ(error, "option --allow-host needs a value");
  }
}

TEST(OptionsTest, HelpAndVersion) {
  for (const char* arg : {"--help", "--version"}) {
    const char* args[] = {arg};
    Options options;
    std::string error;
    ASSERT_TRUE(parse_options(args, options, error));
    // Each flag must be true only for its own argument, so neither option sets the other.
    EXPECT_EQ(options.shared.help, std::string_view(arg) == "--help");
    EXPECT_EQ(options.shared.version, std::string_view(arg) == "--version");
  }
}

// The help text is read on a terminal of 80 columns: no line is wider.
TEST(OptionsTest, HelpTextFitsEightyColumns) {
  std::string text = usage_text();
  ASSERT_TRUE(text.starts_with("Usage: varnek-web [--listen ADDRESS:PORT]")) << text;
  std::size_t start = 0;
  // end - start is the line's length without its line feed; the loop moves start past each line
  // feed it finds.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LT(end - start, 80u) << text.substr(start, end - start);
  }
  // start reaches text.size() only when the last character is a line feed, because any text after
  // it would leave start short.
  EXPECT_EQ(start, text.size()) << "the text ends in a line feed";
}

}  // namespace
}  // namespace varnek::web
