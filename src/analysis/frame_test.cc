/*
 * Each case turns words into tokens of a sample knowledge base, runs analysis on them in a fresh
 * search scope, and checks whether the question fits; fitting cases are compared by their phrase
 * and described subject and object lists, and every case by what was written to the console.
 */
#include "analysis/frame.h"

#include <gtest/gtest.h>

#include "support/describe.h"
#include "support/kb_fixture.h"
#include "support/search_scope.h"

namespace varnek {
namespace {

struct FrameCase {
  std::vector<std::string> tokens;
  bool fits;
  // For "quit" the empty phrase and two empty lists give " |  | ".
  const char* result;  // "phrase | subject | object" when it fits
  const char* output;  // what the analysis writes
};

TEST(FrameTest, QuestionsFitTheFrameOrAreRejectedWithTheirMessages) {
  KnowledgeBase kb = support::sample_kb();
  const char* kFormat = "Format of question is not corect!.";
  const char* kSyntax = "Wrong syntax of question. \n";
  // determine_verb writes the syntax message each time a reading reaches it with no token left, so
  // a case may expect it more than once.
  const FrameCase cases[] = {
      {{"Which", "shops", "has", "good", "beer", "?"},
       true,
       "Which | (shops,,,) | (goods,,beer,)",
       ""},
      {{"Which", "shops", "with", "name", "zorka", "has", "good", "beer", "and", "goods", "with",
        "vendor", "tuborg", "?"},
       true,
       "Which | (shops,name,zorka,) | (goods,,beer,)(goods,vendor,tuborg,and)",
       ""},
      {{"quit"}, true, " |  | ", ""},
      {{"quit", "now"}, false, "", "Unknown question: \"quit\".\n"},
      {{"Quit"}, false, "", "Unknown question: \"Quit\".\n"},
      {{}, false, "", ""},
      {{"Which", "shops", "?"}, false, "", kSyntax},
      {{"Which", "shops", "with"},
       false,
       "",
       "Wrong syntax of question. \n"
       "Wrong syntax of question. \n"},
      {{"Which", "shops", "has", "good", "beer"}, false, "", ""},
      {{"Which", "shops", "has", "good", "beer", "?", "now"}, false, "", ""},
      {{"Which"}, false, "", ""},
      {{"which", "shops", "has", "good", "beer", "?"}, false, "", "Unknown question: \"which\".\n"},
  };
  for (const FrameCase& c : cases) {
    // A new scope per case keeps console output and trail sets from carrying over into the next
    // case.
    support::SearchScope scope(kb);
    std::string_view phrase = "unchanged";
    WhereList subject, object;
    TokenList tokens = support::words(kb, c.tokens);
    bool fits = analysis(scope.search, tokens, phrase, subject, object);
    std::string label = support::join(tokens);
    EXPECT_EQ(fits, c.fits) << label;
    if (fits) {
      EXPECT_EQ(std::string(phrase) + " | " + support::describe(scope.trail, subject) + " | " +
                    support::describe(scope.trail, object),
                c.result)
          << label;
      EXPECT_EQ(scope.console.output(), c.output) << label;
    } else {
      // analysis writes the format message with no newline, after whatever message the failing
      // step wrote; empty tokens fail silently before it.
      EXPECT_EQ(scope.console.output(), std::string(c.output) + kFormat) << label;
    }
  }
}

}  // namespace
}  // namespace varnek
