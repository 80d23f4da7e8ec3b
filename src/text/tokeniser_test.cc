/*
 * Checks how tokeniser splits questions against small knowledge bases built from fact text.
 * Phrases from `question` facts are tried first, in the order the facts are stored, and everything
 * else falls to the front-token reading. The cases cover blanks, letter case and spacing that stop
 * a phrase from matching, phrases that match at the start of a longer word, an empty phrase, and
 * the name numbers and text views that each token carries.
 */
#include "text/tokeniser.h"

#include <gtest/gtest.h>

#include "support/describe.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

struct TokeniserCase {
  const char* text;
  std::vector<std::string> tokens;
};

TEST(TokeniserTest, PhrasesFirstThenFrontTokens) {
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"In which\")\nquestion(\"Which\")\nquestion(\"How much\")\n");
  // The phrase is matched as raw bytes: "How  much" with two spaces, " How much" and lower-case
  // "how much" all fall back to single words, while "How muchness" still takes "How much" and
  // leaves "ness".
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
    EXPECT_EQ(support::texts(support::tokens_of(kb, c.text)), c.tokens)
        << "text: [" << c.text << "]";
  }
}

TEST(TokeniserTest, StoreOrderDecidesBetweenPhrases) {
  // "In" is stored first, so it wins over the longer "In which", and "which" becomes a token of
  // its own.
  KnowledgeBase kb = support::kb_from_facts("question(\"In\")\nquestion(\"In which\")\n");
  EXPECT_EQ(support::texts(support::tokens_of(kb, "In which shops")),
            (std::vector<std::string>{"In", "which", "shops"}));
}

TEST(TokeniserTest, WithoutPhrasesEveryWordIsItsOwnToken) {
  KnowledgeBase kb = support::kb_from_facts("question(\"Which\")\n");
  EXPECT_EQ(support::texts(support::tokens_of(kb, "How much shops has good beer?")),
            (std::vector<std::string>{"How", "much", "shops", "has", "good", "beer", "?"}));
}

TEST(TokeniserTest, AnEmptyPhraseIsSkipped) {
  // An empty phrase stored first must not keep "Which" from matching.
  KnowledgeBase kb = support::kb_from_facts("question(\"\")\nquestion(\"Which\")\n");
  EXPECT_EQ(support::texts(support::tokens_of(kb, "Which shops?")),
            (std::vector<std::string>{"Which", "shops", "?"}));
}

TEST(TokeniserTest, EachTokenCarriesItsNameNumber) {
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"How much\")\ntable(\"shops\")\nverb(\"has\")\nqsign(\"?\")\n");
  std::string question = "How much shops has zorka?";
  TokenList tokens = support::tokens_of(kb, question);
  ASSERT_EQ(tokens.size(), 5u);
  for (const Word& token : tokens) {
    EXPECT_EQ(token.id, kb.word(token.text).id) << token.text;
    // The token's text points into `question` rather than into a copy.
    EXPECT_GE(token.text.data(), question.data()) << "a view into the question";
  }
  EXPECT_TRUE(kb.is_question(tokens[0]));
  EXPECT_TRUE(kb.is_verb(tokens[2]));
  // zorka has no fact, so its token gets kNoName.
  EXPECT_EQ(tokens[3].id, kNoName) << "a value no fact holds";
  EXPECT_TRUE(kb.is_qsign(tokens[4]));

  // The list is emptied first and its storage kept.
  tokeniser(kb, "shops", tokens);
  EXPECT_EQ(support::texts(tokens), std::vector<std::string>{"shops"});
}

}  // namespace
}  // namespace varnek
