#include "web/page.h"

#include <gtest/gtest.h>

#include "support/kb_fixture.h"

namespace varnek::web {
namespace {

TEST(PageTest, HintShowsQuestionWordsTablesAndColumns) {
  std::string page = render_page(support::sample_kb());
  EXPECT_NE(page.find("Questions begin with: In which, Which, How much</p>"), std::string::npos);
  EXPECT_NE(page.find("<li><b>goods</b>: name, vendor, volume, price</li>"), std::string::npos);
  EXPECT_NE(page.find("<li><b>peoples</b>: </li>"), std::string::npos);
  // Nothing inline: the content security policy allows only the server's files.
  EXPECT_NE(page.find("<script src=\"/varnek.js\" defer></script>"), std::string::npos);
  EXPECT_EQ(page.find("<style"), std::string::npos);
  EXPECT_EQ(page.find(" on"), std::string::npos);
}

TEST(PageTest, NamesFromTheFactFileAreText) {
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"Which <b>\")\n"
      "table(\"<script>alert(1)</script>\")\n"
      "column(\"<script>alert(1)</script>\",\"\\\"><img src=x onerror=alert(1)>\")\n");
  std::string page = render_page(kb);
  EXPECT_NE(page.find("Which &lt;b&gt;"), std::string::npos);
  EXPECT_NE(page.find("<li><b>&lt;script&gt;alert(1)&lt;/script&gt;</b>: "
                      "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</li>"),
            std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
}

TEST(PageTest, HintStaysShortForALargeFactFile) {
  std::string facts;
  for (int t = 0; t < 50; ++t) {
    facts += "table(\"t" + std::to_string(t) + "\")\n";
    for (int c = 0; c < 15; ++c) {
      facts += "column(\"t" + std::to_string(t) + "\",\"c" + std::to_string(c) + "\")\n";
    }
  }
  std::string page = render_page(support::kb_from_facts(facts));
  EXPECT_NE(page.find("<li><b>t0</b>: c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11 and 3 "
                      "more</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<li>and 20 more tables</li>"), std::string::npos);
  EXPECT_EQ(page.find("<b>t30</b>"), std::string::npos);
}

}  // namespace
}  // namespace varnek::web
