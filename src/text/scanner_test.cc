#include "text/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace varnek {
namespace {

using namespace std::string_view_literals;

struct FrontTokenCase {
  std::string_view text;
  bool ok;
  std::string_view token;
  std::string_view rest;
};

// The front-token table: names, numbers, signs and blanks, row by row, and the
// double-quote case.
constexpr FrontTokenCase kFrontTokenCases[] = {
    {"beer?", true, "beer", "?"},
    {"   beer?", true, "beer", "?"},
    {"?", true, "?", ""},
    {"good beer?", true, "good", " beer?"},
    {" 1.5?", true, "1.5", "?"},
    {" 300 or baltica", true, "300", " or baltica"},
    {"MosMart?", true, "MosMart", "?"},
    {"INN 1234567890?", true, "INN", " 1234567890?"},
    {" 1234567890?", true, "1234567890", "?"},
    {"", false, "", ""},
    {"   ", false, "", ""},
    {"\t\r\n", false, "", ""},
    {"Coca-Cola", true, "Coca", "-Cola"},
    {"don't", true, "don", "'t"},
    {"_x1 y", true, "_x1", " y"},
    {"a_b9-c", true, "a_b9", "-c"},
    {"2nd", true, "2", "nd"},
    {"007", true, "007", ""},
    {"1e5", true, "1e5", ""},
    {"1e-5x", true, "1e-5", "x"},
    {"1e+5", true, "1", "e+5"},
    {"1.x", true, "1", ".x"},
    {"1.", true, "1", "."},
    {"1.5.3", true, "1.5", ".3"},
    {"1.-5", true, "1.", "-5"},
    {"1.5e3?", true, "1.5e3", "?"},
    {"1.5e?", true, "1.5e", "?"},
    {"1.5e+3", true, "1.5e+3", ""},
    {"0x1F?", true, "0x1F", "?"},
    {"0xg", true, "0", "xg"},
    {"0o78", true, "0o7", "8"},
    {"4294967295", true, "4294967295", ""},
    {"4294967296 x", true, "4294967296", " x"},
    {"123e?", true, "123", "e?"},
    {"12345678901e?", true, "12345678901e", "?"},
    {"#1", true, "#", "1"},
    {"\"abc\"", true, "\"", "abc\""},
};

TEST(ScannerTest, FrontTokenTable) {
  for (const FrontTokenCase& c : kFrontTokenCases) {
    SCOPED_TRACE(std::string(c.text));
    std::string token = "unchanged";
    std::string_view rest = "unchanged";
    ASSERT_EQ(PSTR_fr_tok_ioo(c.text, token, rest), c.ok);
    if (c.ok) {
      EXPECT_EQ(token, c.token);
      EXPECT_EQ(rest, c.rest);
    } else {
      EXPECT_EQ(token, "unchanged");
      EXPECT_EQ(rest, "unchanged");
    }
  }
}

// Each row again, as a view that ends where the row ends inside a longer
// buffer whose next bytes would change the token if they were read.
TEST(ScannerTest, NeverReadsPastTheEndOfTheView) {
  for (const FrontTokenCase& c : kFrontTokenCases) {
    SCOPED_TRACE(std::string(c.text));
    std::string buffer = std::string(c.text) + "5e-5x_9";
    std::string_view text(buffer.data(), c.text.size());
    std::string token;
    std::string_view rest;
    ASSERT_EQ(PSTR_fr_tok_ioo(text, token, rest), c.ok);
    if (c.ok) {
      EXPECT_EQ(token, c.token);
      EXPECT_EQ(rest, c.rest);
    }
  }
}

TEST(ScannerTest, NulByteIsAOneByteTokenNotATerminator) {
  std::string token;
  std::string_view rest;
  ASSERT_TRUE(PSTR_fr_tok_ioo(" \0ab"sv, token, rest));
  EXPECT_EQ(token, "\0"sv);
  EXPECT_EQ(rest, "ab"sv);
  ASSERT_TRUE(PSTR_fr_tok_ioo("ab\0cd"sv, token, rest));
  EXPECT_EQ(token, "ab");
  EXPECT_EQ(rest, "\0cd"sv);
  ASSERT_TRUE(PSTR_fr_tok_ioo("12\0"sv, token, rest));
  EXPECT_EQ(token, "12");
  EXPECT_EQ(rest, "\0"sv);
}

// Every text of up to four bytes over the bytes the rules care about, each in
// a heap buffer of exactly its size (so the sanitizer build sees any read past
// its end): a token is never empty, and blanks, token and rest make the text.
TEST(ScannerTest, ExhaustiveShortTextsSplitWithoutLoss) {
  constexpr std::string_view kAlphabet = "0 1x.eE-+_a?\0\xE9\t"sv;
  for (std::size_t length = 0; length <= 4; ++length) {
    std::size_t total = 1;
    for (std::size_t i = 0; i < length; ++i) total *= kAlphabet.size();
    for (std::size_t code = 0; code < total; ++code) {
      // Filled by push_back, whose size checks keep GCC from warning about the
      // empty buffer of length 0; the reserve makes the buffer exactly `length`.
      std::vector<char> buffer;
      buffer.reserve(length);
      for (std::size_t i = 0, rest_code = code; i < length; ++i, rest_code /= kAlphabet.size()) {
        buffer.push_back(kAlphabet[rest_code % kAlphabet.size()]);
      }
      std::string_view text(buffer.data(), length);
      std::string token;
      std::string_view rest;
      if (!PSTR_fr_tok_ioo(text, token, rest)) {
        EXPECT_EQ(text.find_first_not_of(" \t"), std::string_view::npos) << text;
        continue;
      }
      ASSERT_FALSE(token.empty()) << text;
      std::size_t skipped = text.size() - token.size() - rest.size();
      EXPECT_EQ(text.substr(0, skipped).find_first_not_of(" \t"), std::string_view::npos) << text;
      EXPECT_EQ(text.substr(skipped, token.size()), token) << text;
      EXPECT_EQ(text.substr(skipped + token.size()), rest) << text;
    }
  }
}

std::vector<std::string> read_all(std::string_view text) {
  std::vector<std::string> tokens;
  std::string token;
  while (PSTR_fr_tok_ioo(text, token, text)) tokens.push_back(token);
  return tokens;
}

TEST(ScannerTest, SampleQuestionsReadRepeatedly) {
  EXPECT_EQ(read_all("Which shops with name zorka has good tuborg with price 300 or baltica "
                     "with price 500?"),
            (std::vector<std::string>{"Which", "shops", "with", "name", "zorka", "has", "good",
                                      "tuborg", "with", "price", "300", "or", "baltica", "with",
                                      "price", "500", "?"}));
  EXPECT_EQ(read_all("How much factorys supply for shops with INN 1234567890?"),
            (std::vector<std::string>{"How", "much", "factorys", "supply", "for", "shops", "with",
                                      "INN", "1234567890", "?"}));
}

// Cases the front-token reading never reaches: leading spaces and a minus.
TEST(ScannerTest, IntegerReadingWithSpacesAndMinus) {
  EXPECT_EQ(SCAN_Intg("  -12x"), 5u);
  EXPECT_EQ(SCAN_Intg("-2147483647"), 11u);
  EXPECT_EQ(SCAN_Intg("-2147483648"), 0u);
  EXPECT_EQ(SCAN_Intg("2147483648"), 10u);
  EXPECT_EQ(SCAN_Intg("-x"), 0u);
  EXPECT_EQ(SCAN_Intg(""), 0u);
}

TEST(ScannerTest, IntegerReadingPrefixesAndLimit) {
  EXPECT_EQ(SCAN_Intg("0XfF"), 4u);
  EXPECT_EQ(SCAN_Intg("0O17"), 4u);
  EXPECT_EQ(SCAN_Intg("0x"), 0u);
  EXPECT_EQ(SCAN_Intg("0xFFFFFFFF"), 10u);
  EXPECT_EQ(SCAN_Intg("0x100000000"), 0u);
  EXPECT_EQ(SCAN_Intg("99999999999999999999"), 0u);
}

TEST(ScannerTest, RealReadingWithoutLeadingDigit) {
  EXPECT_EQ(SCAN_Real1(".5x"), 2u);
  EXPECT_EQ(SCAN_Real1(".e5"), 0u);
  EXPECT_EQ(SCAN_Real1("e5"), 0u);
  EXPECT_EQ(SCAN_Real1("1E-"), 3u);
  EXPECT_EQ(SCAN_Real1("1.5E+7"), 6u);
}

}  // namespace
}  // namespace varnek
