/*
 * Checks parse_json on a text that uses every value kind and escape, on a list of texts it must
 * refuse, on nesting exactly at the limit, and on the byte offset an error names.
 */
#include "web/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek::web {
namespace {

using namespace std::string_literals;

TEST(JsonReaderTest, ReadsValuesAndResolvesEscapes) {
  JsonValue v;
  std::string error;
  ASSERT_TRUE(parse_json(
      R"( {"a": [1, -2.5e+3, 0, true, false, null], "s": "x\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\ude00", "o": {}} )",
      v, error))
      << error;
  ASSERT_EQ(v.kind, JsonValue::Kind::kObject);
  const JsonValue* a = v.member("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->items.size(), 6u);
  EXPECT_EQ(a->items[1].text, "-2.5e+3");
  EXPECT_EQ(a->items[3].kind, JsonValue::Kind::kBool);
  EXPECT_EQ(a->items[5].kind, JsonValue::Kind::kNull);
  EXPECT_EQ(v.member("s")->text, "x\"\\/\b\f\n\r\tA\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(v.member("o")->kind, JsonValue::Kind::kObject);
  EXPECT_EQ(v.member("missing"), nullptr);
}

TEST(JsonReaderTest, RefusesWhatIsNotStrictJson) {
  // Each case must fail with an error that starts with its byte offset. The last one nests
  // kMaxJsonDepth + 1 arrays, one past the limit, and "\"a\"\0"s keeps its NUL byte as text after
  // the value.
  const std::string kCases[] = {
      "",
      "   ",
      "{",
      "{\"a\":1,}",
      "[1,]",
      "{'a':1}",
      "{\"a\" 1}",
      "{a:1}",
      "01",
      "1.",
      ".5",
      "+1",
      "1e",
      "-",
      "tru",
      "nul",
      "NaN",
      "\"unterminated",
      "\"tab\tinside\"",
      "\"bad \\x escape\"",
      "\"\\u12\"",
      "\"\\ud800\"",
      "\"\\ud800\\u0041\"",
      "\"\\udc00\"",
      "\"\xff\"",
      "\"\xC0\x80\"",          // overlong
      "\"\xED\xA0\x80\"",      // surrogate
      "\"\xF4\x90\x80\x80\"",  // above U+10FFFF
      "\"\xE2\x82\"",          // cut short
      "{\"a\":1,\"a\":2}",
      "{} {}",
      "1 2",
      "\"a\"\0"s,
      std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
  };
  for (const std::string& text : kCases) {
    JsonValue v;
    std::string error;
    EXPECT_FALSE(parse_json(text, v, error)) << text;
    EXPECT_TRUE(error.starts_with("byte ")) << text << ": " << error;
  }
}

TEST(JsonReaderTest, NestingUpToTheLimitIsRead) {
  JsonValue v;
  std::string error;
  std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parse_json(text, v, error)) << error;
}

TEST(JsonReaderTest, ErrorSaysWhere) {
  JsonValue v;
  std::string error;
  EXPECT_FALSE(parse_json("{\"question\": x}", v, error));
  // Byte 13 is the x: the brace, the ten bytes of the quoted name, the colon and the space come
  // before it.
  EXPECT_EQ(error, "byte 13: not a JSON value");
}

}  // namespace
}  // namespace varnek::web
