/*
 * Checks that markup, quotes and ampersands become references, valid multibyte text passes
 * unchanged, and NUL or invalid bytes become U+FFFD.
 */
#include "web/html_text.h"

#include <gtest/gtest.h>

namespace varnek::web {
namespace {

using namespace std::string_literals;

TEST(HtmlTextTest, MarkupBecomesText) {
  const struct {
    // This is std::string, not const char*, so "nul\0"s keeps its NUL, where a C string would end.
    std::string text;
    const char* html;
  } kCases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
      {"a & b's", "a &amp; b&#39;s"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"nul\0"s, "nul\xEF\xBF\xBD"},
      {"bad\xFF", "bad\xEF\xBF\xBD"},
  };
  for (const auto& c : kCases) {
    std::string out;
    append_html_text(out, c.text);
    EXPECT_EQ(out, c.html) << c.text;
  }
}

}  // namespace
}  // namespace varnek::web
