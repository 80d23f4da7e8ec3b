/*
 * Tests render_page by searching its HTML for exact fragments. The hint lists question words,
 * tables and columns, each HTML-escaped inside a bdi, and the extended language adds its fixed
 * phrases. The input's maxlength follows typed_line_limit, and the hint stops at its table and
 * column caps. Title and heading name the database or the fact file, examples become buttons with
 * the first as placeholder, and tables the outline lacks disappear. Knowledge bases come from
 * support's sample or from fact text built in each test.
 */
#include "web/page.h"

#include <gtest/gtest.h>

#include "frontend_shared/database_outline.h"
#include "support/kb_fixture.h"

namespace varnek::web {
namespace {

TEST(PageTest, HintShowsQuestionWordsTablesAndColumns) {
  // No outline, so the page's subject is the fact file.
  std::string page = render_page(support::sample_kb());
  EXPECT_NE(page.find("Questions begin with: <bdi>In which</bdi>, <bdi>Which</bdi>, "
                      "<bdi>How much</bdi></p>"),
            std::string::npos);
  EXPECT_NE(page.find("<li><b><bdi>goods</bdi></b>: <bdi>name</bdi>, <bdi>vendor</bdi>, "
                      "<bdi>volume</bdi>, <bdi>price</bdi></li>"),
            std::string::npos);
  // A table without column facts still gets its item, with an empty list after the colon.
  EXPECT_NE(page.find("<li><b><bdi>peoples</bdi></b>: </li>"), std::string::npos);
  // Nothing inline: the content security policy allows only the server's files.
  EXPECT_NE(page.find("<script src=\"/varnek.js\" defer></script>"), std::string::npos);
  EXPECT_EQ(page.find("<style"), std::string::npos);
  // Finds any attribute beginning with "on", such as onclick; the search covers the whole page
  // text.
  EXPECT_EQ(page.find(" on"), std::string::npos);
}

// The extended language's own phrases are named beside the listed ones; the
// classic hint above names only the listed ones.
TEST(PageTest, HintOfTheExtendedLanguageNamesItsBuiltInPhrases) {
  // language("extended") adds the fixed phrases, joined to the listed word by "; or".
  std::string page =
      render_page(support::kb_from_facts("question(\"Which\")\nlanguage(\"extended\")\ntable("
                                         "\"book\")\ncolumn(\"book\",\"title\")\n"));
  EXPECT_NE(page.find("Questions begin with: <bdi>Which</bdi>; or What, List, Show, How many, "),
            std::string::npos);
  EXPECT_NE(page.find("They may end with sorted by a column (descending)"), std::string::npos);
}

// The box takes what a typed line takes: 79 in classic, 500 in extended.
TEST(PageTest, QuestionBoxTakesAsMuchAsATypedLine) {
  const struct {
    std::string facts;
    const char* box;
  } kCases[] = {
      {support::sample_fact_text(), "name=\"question\" maxlength=\"79\" "},
      {support::sample_fact_text() + "language(\"extended\")\n",
       "name=\"question\" maxlength=\"500\" "},
  };
  // Each case reads its own knowledge base, so only the language fact differs between the two.
  for (const auto& c : kCases) {
    EXPECT_NE(render_page(support::kb_from_facts(c.facts)).find(c.box), std::string::npos) << c.box;
  }
}

TEST(PageTest, NamesFromTheFactFileAreText) {
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"Which <b>\")\n"
      "table(\"<script>alert(1)</script>\")\n"
      "column(\"<script>alert(1)</script>\",\"\\\"><img src=x onerror=alert(1)>\")\n");
  std::string page = render_page(kb);
  EXPECT_NE(page.find("<bdi>Which &lt;b&gt;</bdi>"), std::string::npos);
  EXPECT_NE(page.find("<li><b><bdi>&lt;script&gt;alert(1)&lt;/script&gt;</bdi></b>: "
                      "<bdi>&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</bdi></li>"),
            std::string::npos);
  // The page's own script element carries a src attribute, so a bare "<script>" could only come
  // from an unescaped name.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
}

// 50 tables of 15 columns against caps of 30 tables and 12 columns. t0 shows c0 to c11 and " and 3
// more" (15 - 12), the list ends with "and 20 more tables" (50 - 30), and t30, the 31st table in
// the file, must not appear.
TEST(PageTest, HintStaysShortForALargeFactFile) {
  std::string facts;
  for (int t = 0; t < 50; ++t) {
    facts += "table(\"t" + std::to_string(t) + "\")\n";
    for (int c = 0; c < 15; ++c) {
      facts += "column(\"t" + std::to_string(t) + "\",\"c" + std::to_string(c) + "\")\n";
    }
  }
  std::string page = render_page(support::kb_from_facts(facts));
  std::string columns;
  for (int c = 0; c < 12; ++c) columns += "<bdi>c" + std::to_string(c) + "</bdi>, ";
  // Drops the trailing ", " so the expected list ends at c11.
  columns.resize(columns.size() - 2);
  EXPECT_NE(page.find("<li><b><bdi>t0</bdi></b>: " + columns + " and 3 more</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<li>and 20 more tables</li>"), std::string::npos);
  EXPECT_EQ(page.find("<bdi>t30</bdi>"), std::string::npos);
}

// The text between `open` and the next `close` after it; empty when absent.
std::string between(const std::string& page, std::string_view open, std::string_view close) {
  std::size_t start = page.find(open);
  if (start == std::string::npos) return "";
  start += open.size();
  // When close is absent, find gives npos, and substr clamps the length to the rest of the page.
  return page.substr(start, page.find(close, start) - start);
}

// An outline with an empty name gives a heading without a bdi and a title without a name. The null
// outline names the fact file. The hostile name holds a right-to-left override, U+202E: the
// heading isolates it in a bdi, and the title, which cannot hold markup, wraps it in U+2068 and
// U+2069.
TEST(PageTest, TitleNamesTheDatabaseOrTheFactFile) {
  DatabaseOutline unnamed;
  DatabaseOutline library;
  library.name = "library";
  DatabaseOutline hostile;
  hostile.name = "<b>\"lib\" & 'co'\u202Eevil";
  const struct {
    const DatabaseOutline* outline;
    std::string heading;
    std::string title;
  } kCases[] = {
      {nullptr, "Ask the fact file <bdi>varnek.dba</bdi>", "\u2068varnek.dba\u2069 - varnek"},
      {&unnamed, "Ask the database", "varnek"},
      {&library, "Ask the database <bdi>library</bdi>", "\u2068library\u2069 - varnek"},
      // Markup in the name is text, and its direction control ends with it.
      {&hostile,
       "Ask the database <bdi>&lt;b&gt;&quot;lib&quot; &amp; &#39;co&#39;\u202Eevil</bdi>",
       "\u2068&lt;b&gt;&quot;lib&quot; &amp; &#39;co&#39;\u202Eevil\u2069 - varnek"},
  };
  KnowledgeBase kb = support::sample_kb();
  for (const auto& c : kCases) {
    // Labels any failure with the case's expected heading.
    SCOPED_TRACE(c.heading);
    std::string page = render_page(kb, c.outline);
    EXPECT_EQ(between(page, "<h1>", "</h1>"), c.heading);
    EXPECT_EQ(between(page, "<title>", "</title>"), c.title);
  }
}

TEST(PageTest, ExamplesAreButtonsAndTheFirstIsThePlaceholder) {
  std::string page = render_page(support::sample_kb());
  std::string examples = between(page, "<p id=\"examples\">For example:", "</p>");
  EXPECT_NE(examples.find(" <button type=\"button\" class=\"example\"><bdi>Which shops has "),
            std::string::npos)
      << examples;
  std::string placeholder = between(page, "placeholder=\"", "\"");
  // The placeholder and the first example's text pass through the same escaping, so the two must
  // match exactly.
  EXPECT_EQ(between(examples, "<bdi>", "</bdi>"), placeholder);
}

TEST(PageTest, HostileNamesInExamplesAreTextAndIsolated) {
  // A table whose name holds a direction control, and a sampled value that
  // holds markup and both quotes.
  KnowledgeBase kb = support::kb_from_facts(
      "language(\"extended\")\nqsign(\"?\")\ntable(\"r\u202Eoom\")\n"
      "column(\"r\u202Eoom\",\"name\")\ndefault_column(\"r\u202Eoom\",\"name\")\n");
  DatabaseOutline outline;
  // The sample value holds markup and both kinds of quotes. The expected example quotes it in
  // single quotes and doubles the inner one (O''Hara) before HTML escaping, so each quote shows as
  // &#39;.
  outline.samples["r\u202Eoom"] = {{{"name"}}, {"<i>\"O'Hara\" & co"}};
  std::string page = render_page(kb, &outline);
  EXPECT_NE(page.find("<button type=\"button\" class=\"example\"><bdi>Which r\u202Eooms with name "
                      "&#39;&lt;i&gt;&quot;O&#39;&#39;Hara&quot; &amp; co&#39;?</bdi></button>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<i>"), std::string::npos);
}

TEST(PageTest, HintsLeaveOutTablesTheDatabaseLacks) {
  DatabaseOutline outline;
  outline.missing = {"goods", "peoples"};
  std::string page = render_page(support::sample_kb(), &outline);
  EXPECT_NE(page.find("<bdi>shops</bdi>"), std::string::npos);
  EXPECT_EQ(page.find("<bdi>goods</bdi>"), std::string::npos);
  EXPECT_EQ(page.find("<bdi>peoples</bdi>"), std::string::npos);
  // The substring "good" would match any hint or example that still names goods.
  EXPECT_EQ(page.find("good"), std::string::npos) << "no example uses a missing table";
}

}  // namespace
}  // namespace varnek::web
