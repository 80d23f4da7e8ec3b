#include "text/tokeniser.h"

#include <gtest/gtest.h>

#include "support/kb_fixture.h"

namespace varnek {
namespace {

struct TokeniserCase {
  const char* text;
  TokenList tokens;
};

TEST(TokeniserTest, PhrasesFirstThenFrontTokens) {
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"In which\")\nquestion(\"Which\")\nquestion(\"How much\")\n");
  const TokeniserCase cases[] = {
      {"How much shops has good beer?", {"How much", "shops", "has", "good", "beer", "?"}},
      {"In which shops is good beer?", {"In which", "shops", "is", "good", "beer", "?"}},
      {"Which shops with name zorka has good tuborg with volume 1.5?",
       {"Which", "shops", "with", "name", "zorka", "has", "good", "tuborg", "with", "volume", "1.5",
        "?"}},
      {"How much factorys supply for shops with INN 1234567890?",
       {"How much", "factorys", "supply", "for", "shops", "with", "INN", "1234567890", "?"}},
      {" How much shops?", {"How", "much", "shops", "?"}},
      {"How  much shops?", {"How", "much", "shops", "?"}},
      {"Which shops  ", {"Which", "shops"}},
      {"how much shops?", {"how", "much", "shops", "?"}},
      {"How muchness?", {"How much", "ness", "?"}},
      {"Whichever?", {"Which", "ever", "?"}},
      {"quit", {"quit"}},
      {"", {}},
      {"   ", {}},
      {"Which shops?How much", {"Which", "shops", "?", "How much"}},
  };
  for (const TokeniserCase& c : cases) {
    EXPECT_EQ(tokeniser(kb, c.text), c.tokens) << "text: [" << c.text << "]";
  }
}

TEST(TokeniserTest, StoreOrderDecidesBetweenPhrases) {
  KnowledgeBase kb = support::kb_from_facts("question(\"In\")\nquestion(\"In which\")\n");
  EXPECT_EQ(tokeniser(kb, "In which shops"), (TokenList{"In", "which", "shops"}));
}

TEST(TokeniserTest, WithoutPhrasesEveryWordIsItsOwnToken) {
  KnowledgeBase kb = support::kb_from_facts("question(\"Which\")\n");
  EXPECT_EQ(tokeniser(kb, "How much shops has good beer?"),
            (TokenList{"How", "much", "shops", "has", "good", "beer", "?"}));
}

TEST(TokeniserTest, AnEmptyPhraseIsSkipped) {
  KnowledgeBase kb = support::kb_from_facts("question(\"\")\nquestion(\"Which\")\n");
  EXPECT_EQ(tokeniser(kb, "Which shops?"), (TokenList{"Which", "shops", "?"}));
}

}  // namespace
}  // namespace varnek
