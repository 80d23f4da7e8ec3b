/*
 * Checks the writer's escapes against expected JSON, and that its output for every byte value
 * reads back through parse_json.
 */
#include "web/json_writer.h"

#include <gtest/gtest.h>

#include "web/json_reader.h"

namespace varnek::web {
namespace {

using namespace std::string_literals;

TEST(JsonWriterTest, EscapesWhatJsonAndHtmlNeed) {
  const struct {
    std::string text;
    const char* json;
  } kCases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {"\x01\x1f\x7f"s + '\0', R"("\u0001\u001f\u007f\u0000")"},
      {"<script>&</script>", R"("\u003cscript\u003e\u0026\u003c/script\u003e")"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
      {"a\xFF"
       "b\xC3",
       R"("a\ufffdb\ufffd")"},
  };
  for (const auto& c : kCases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

// Whatever the bytes, the writer's output reads back; well-formed UTF-8 reads
// back unchanged.
TEST(JsonWriterTest, OutputAlwaysReadsBack) {
  for (int byte = 0; byte < 256; ++byte) {
    // The byte sits between plain text and a two-byte sequence, so each case has text on both
    // sides of it.
    std::string text{'x', static_cast<char>(byte)};
    text += "\xC3\xA9";
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parse_json(json_string(text), v, error)) << byte << ": " << error;
    // From 0x80 up a lone byte may be malformed UTF-8 and come back as U+FFFD, so only below 0x80
    // must the text round-trip unchanged.
    if (byte < 0x80) {
      EXPECT_EQ(v.text, text) << byte;
    }
  }
}

}  // namespace
}  // namespace varnek::web
