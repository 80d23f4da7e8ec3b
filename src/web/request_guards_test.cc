/*
 * Table-driven tests of the header guards, each failing case tagged with its input.
 */
#include "web/request_guards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek::web {
namespace {

TEST(RequestGuardsTest, HostMustNameTheServer) {
  const std::vector<std::string> kNames = {"127.0.0.1", "localhost", "::1", "varnek.example"};
  // Refused cases include a missing ']', text after ']', an empty name from ":8080", and a name
  // that only begins with an allowed one.
  const struct {
    const char* host;
    bool allowed;
  } kCases[] = {
      {"127.0.0.1:8080", true},
      {"127.0.0.1", true},
      {"LocalHost:80", true},
      {"localhost.:80", true},
      {"[::1]:8080", true},
      {"[::1]", true},
      {"Varnek.Example", true},
      {"attacker.example:8080", false},
      {"localhost.attacker.example", false},
      {"127.0.0.2:8080", false},
      {"[::1", false},
      {"[::1]x", false},
      {"", false},
      {":8080", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(host_allowed(c.host, kNames), c.allowed) << c.host;
}

TEST(RequestGuardsTest, OnlyJsonIsTakenAsJson) {
  // The spaced case passes because the type is trimmed before comparing; "application/jsonp" shows
  // that a longer type is refused.
  const struct {
    const char* type;
    bool json;
  } kCases[] = {
      {"application/json", true},
      {"Application/JSON; charset=utf-8", true},
      {" application/json ;charset=UTF-8", true},
      {"text/plain", false},
      {"application/x-www-form-urlencoded", false},
      {"multipart/form-data; boundary=x", false},
      {"application/jsonp", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(is_json_type(c.type), c.json) << c.type;
}

TEST(RequestGuardsTest, ContentLengthIsDigitsOnly) {
  EXPECT_EQ(content_length("0"), 0u);
  EXPECT_EQ(content_length("4096"), 4096u);
  // Signs, spaces, separators and empty text are refused, as is a 23-digit number, which is too
  // large for std::size_t.
  for (const char* bad : {"", "abc", "-1", "+5", "1 2", " 5", "5,5", "99999999999999999999999"}) {
    EXPECT_EQ(content_length(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace varnek::web
