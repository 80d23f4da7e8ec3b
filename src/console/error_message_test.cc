/*
 * Tests compose_error_message for each lookup outcome. It also checks that the catalogue in the
 * source tree's data directory has a text for each listed error number. The first test builds each
 * CatalogueLookup by hand, so it needs no catalogue file. The second locates the real file through
 * build-time macros and also checks one composed message end to end.
 */
#include "console/error_message.h"

#include <cstdint>

#include "console/run_error.h"
#include "gtest/gtest.h"

namespace varnek {
namespace {

using Outcome = CatalogueLookup::Outcome;

TEST(ErrorMessageTest, ComposesEveryFallback) {
  struct Case {
    int number;
    int code;
    Outcome outcome;
    const char* text;  // the catalogue's text, for kText
    const char* expected;
  };
  // Built from the unsigned bit pattern, so the int holds the negative value that hex() must print
  // back as unsigned digits.
  const int kAccessViolation = static_cast<int>(std::uint32_t{0xC0000005});
  // The 1050 row under kNoText shows that this form adds no exception code. The rows with 1450
  // expect no text after that code, so the system has no description for it.
  static const Case kCases[] = {
      {1407, 0, Outcome::kText, "Unknown fact name", "Unknown fact name"},
      {7002, 2, Outcome::kText, "Not found", "Not found"},
      {1050, kAccessViolation, Outcome::kText, "Exception", "Exception C0000005"},
      {7000, 1450, Outcome::kText, "OS error", "OS error 1450"},
      {7000, 12, Outcome::kText, "OS error", "OS error 12 Cannot allocate memory"},
      {7000, 0, Outcome::kText, "OS error", "OS error"},
      {1407, 0, Outcome::kNoText, "", "1407 No error messages"},
      {1050, 0x1D, Outcome::kNoText, "", "1050 No error messages"},
      {7002, 2, Outcome::kNoText, "",
       "7002 No error messages Native OS error  2 No such file or directory"},
      {7000, 1450, Outcome::kNoText, "", "7000 No error messages Native OS error  1450"},
      {1407, 0, Outcome::kCannotOpen, "", "1407 (cat.msg can not be opened)"},
      {7002, 2, Outcome::kCannotOpen, "",
       "7002 Native OS error 2 No such file or directory (cat.msg can not be opened)"},
      {7000, 1450, Outcome::kCannotRead, "", "7000 Native OS error 1450 (cat.msg can not be read)"},
      {1050, kAccessViolation, Outcome::kCannotRead, "",
       "1050 Exception with code C0000005 (cat.msg can not be read)"},
      {1001, 0, Outcome::kOutOfMemory, "", "1001 (+ memory overflow)"},
      {7002, 2, Outcome::kOutOfMemory, "", "7002 (+ memory overflow)"},
  };
  for (const Case& c : kCases) {
    // Every case uses the path "cat.msg", though only the cannot-open and cannot-read forms show
    // it.
    CatalogueLookup lookup{c.outcome, c.text, "cat.msg"};
    EXPECT_EQ(compose_error_message(c.number, c.code, lookup), c.expected);
  }
}

// The shipped catalogue holds a text for every error the program can raise.
TEST(ErrorMessageTest, ShippedCatalogueCoversEveryError) {
  MessageCatalogue shipped =
      MessageCatalogue::locate("", VARNEK_SOURCE_DIR "/data", VARNEK_CATALOGUE_NAME, "");
  static const int kNumbers[] = {kErrQuestionMemory,
                                 kErrKnowledgeMemory,
                                 kErrStackOverflow,
                                 kErrUnsetTable,
                                 kErrProcessorException,
                                 kErrNoQuote,
                                 kErrUnknownFunctor,
                                 kErrNoLeftParen,
                                 kErrNoCommaOrParen,
                                 kErrOs,
                                 7002};
  // Each number must give kText with a non-empty text, or the test reports that number.
  for (int number : kNumbers) {
    CatalogueLookup lookup = shipped.lookup(number);
    EXPECT_EQ(lookup.outcome, Outcome::kText) << number;
    EXPECT_FALSE(lookup.text.empty()) << number;
  }
  // With a found text, 7000 and a code the system does not describe give the catalogue text, a
  // blank and the code.
  EXPECT_EQ(ERR_GetSysErrorMsg(shipped, 7000, 1450), "Operating system error 1450");
}

}  // namespace
}  // namespace varnek
