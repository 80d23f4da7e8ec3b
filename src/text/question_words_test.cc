#include "text/question_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// The words of a question as typed, each quoted one marked with a Q.
std::vector<std::string> typed_words(std::string_view text) {
  QuestionWords words;
  split_question(text, words);
  std::vector<std::string> typed;
  for (const QuestionWord& word : words.words) {
    std::string typed_word = word.quoted ? "Q" : "";
    typed_word += text.substr(word.begin, word.end - word.begin);
    typed.push_back(typed_word);
  }
  return typed;
}

TEST(QuestionWordsTest, SplitsIntoLetterRunsSignsAndQuotedValues) {
  struct Case {
    std::string_view text;
    std::vector<std::string> words;
  } const cases[] = {
      {"Which  books?", {"Which", "books", "?"}},
      {"city São Paulo", {"city", "São", "Paulo"}},
      {"Zürich", {"Zürich"}},
      {"unit_price 1.5", {"unit_price", "1", ".", "5"}},
      {"artist AC/DC?", {"artist", "AC", "/", "DC", "?"}},
      // A quote inside a word is a sign; at the start of one it opens a value.
      {"Kelly's", {"Kelly", "'", "s"}},
      {"'Let There Be Rock'", {"Q'Let There Be Rock'"}},
      {"\"O'Brien, Flann\"?", {"Q\"O'Brien, Flann\"", "?"}},
      {"'it''s' x", {"Q'it''s'", "x"}},
      // Never closed: the quote is a sign of its own.
      {"'open end", {"'", "open", "end"}},
      {"", {}},
      {" \t ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(typed_words(c.text), c.words) << c.text;
}

TEST(QuestionWordsTest, LowersRunsOfWordsIntoOneView) {
  QuestionWords words;
  split_question("How   MANY 'X' Unit_Price", words);
  EXPECT_EQ(words.lowered_run(0, 2), "how many");
  EXPECT_EQ(words.lowered_run(3, 4), "unit_price");
  // A quoted value matches no phrase.
  EXPECT_EQ(words.lowered_run(2, 3), "\x01");
  EXPECT_EQ(lowered_phrase("Invoice  Line"), "invoice line");
}

TEST(QuestionWordsTest, UnquotesDoubledQuotes) {
  std::string value;
  unquote("'it''s'", value);
  EXPECT_EQ(value, "it's");
  unquote("\"say \"\"hi\"\"\"", value);
  EXPECT_EQ(value, "say \"hi\"");
  unquote("''", value);
  EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace varnek
