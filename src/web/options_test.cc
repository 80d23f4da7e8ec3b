#include "web/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnek::web {
namespace {

TEST(OptionsTest, ReadsTheCommandLine) {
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
      {{"--listen", "[::1]:9000"}, true, "::1", 9000, ""},
      {{"--listen", "127.0.0.1:65536"}, false, "", 0, "not an ADDRESS:PORT: 127.0.0.1:65536"},
      {{"--listen", "127.0.0.1"}, false, "", 0, "not an ADDRESS:PORT: 127.0.0.1"},
      {{"--listen", ":80"}, false, "", 0, "not an ADDRESS:PORT: :80"},
      {{"--listen", "h:8x"}, false, "", 0, "not an ADDRESS:PORT: h:8x"},
      {{"--listen"}, false, "", 0, "option --listen needs an argument ADDRESS:PORT"},
      {{"--port", "1"}, false, "", 0, "unknown option: --port"},
  };
  for (const auto& c : kCases) {
    Options options;
    std::string error;
    EXPECT_EQ(parse_options(c.args, options, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
    if (c.ok) {
      EXPECT_EQ(options.host, c.host);
      EXPECT_EQ(options.port, c.port);
    }
  }
}

}  // namespace
}  // namespace varnek::web
