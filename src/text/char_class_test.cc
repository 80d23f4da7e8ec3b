/*
 * Tests the character tables built at compile time. Static assertions show that classes and case
 * mappings are usable as constants, spot checks cover the edges of each class, and counts over all
 * 256 entries pin each class's size. A loop over locales shows that bytes 0x80-0xFF stay kOther
 * and map to themselves under whatever locale is set.
 */
#include "text/char_class.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace varnek {
namespace {

struct ClassCase {
  unsigned char byte;
  CharClass cls;
};

// Besides the range edges, '#', '?', '@', '\\', '`', '{' and '}' are printable signs missing from
// kPunctuation, so they are kOther; 0x1A is a line break.
constexpr ClassCase kClassCases[] = {
    {'0', kDigit},      {'9', kDigit},      {'a', kLower},      {'z', kLower},
    {'A', kUpper},      {'Z', kUpper},      {'!', kPunct},      {'"', kPunct},
    {'\'', kPunct},     {'-', kPunct},      {'.', kPunct},      {'_', kPunct},
    {'|', kPunct},      {'~', kPunct},      {0x00, kEndOfText}, {0x01, kOther},
    {0x08, kOther},     {0x0E, kOther},     {0x19, kOther},     {0x1B, kOther},
    {0x1F, kOther},     {'#', kOther},      {'?', kOther},      {'@', kOther},
    {'\\', kOther},     {'`', kOther},      {'{', kOther},      {'}', kOther},
    {0x7F, kOther},     {0x80, kOther},     {0xE9, kOther},     {0xFF, kOther},
    {0x0A, kLineBreak}, {0x0B, kLineBreak}, {0x0C, kLineBreak}, {0x0D, kLineBreak},
    {0x1A, kLineBreak}, {0x09, kBlank},     {0x20, kBlank},
};

// The tables are complete before any code runs: a byte's class is known at
// compile time, without CH_Init.
static_assert(char_class('a') == kLower && char_class('Z') == kUpper && char_class('7') == kDigit);
static_assert(char_class(' ') == kBlank && char_class('\0') == kEndOfText);
static_assert(CH_UpperTab['q'] == 'Q' && CH_LowerTab['Q'] == 'q');

TEST(CharClassTest, SpotChecksOfEveryClass) {
  for (const ClassCase& c : kClassCases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(CH_ClassTab[c.byte], c.cls);
    EXPECT_EQ(char_class(static_cast<char>(c.byte)), c.cls);
  }
}

TEST(CharClassTest, ClassSizes) {
  int count[8] = {};
  // The eight counters match class codes 0 to 7, one slot per CharClass value.
  for (std::uint8_t cls : CH_ClassTab) ++count[cls];
  EXPECT_EQ(count[kDigit], 10);
  EXPECT_EQ(count[kLower], 26);
  EXPECT_EQ(count[kUpper], 26);
  EXPECT_EQ(count[kPunct], 23);
  EXPECT_EQ(count[kEndOfText], 1);
  EXPECT_EQ(count[kLineBreak], 5);
  EXPECT_EQ(count[kBlank], 2);
  // kOther is the remaining 163: 25 control bytes, 9 printable signs, 0x7F and the 128 high bytes.
  EXPECT_EQ(count[kOther], 256 - 10 - 26 - 26 - 23 - 1 - 5 - 2);
}

TEST(CharClassTest, CaseTablesMapAsciiOnly) {
  EXPECT_EQ(CH_UpperTab['e'], 'E');
  EXPECT_EQ(CH_UpperTab['E'], 'E');
  EXPECT_EQ(CH_LowerTab['E'], 'e');
  EXPECT_EQ(CH_LowerTab['e'], 'e');
  EXPECT_EQ(CH_UpperTab['_'], '_');
  EXPECT_EQ(CH_LowerTab['@'], '@');
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(CH_UpperTab[byte], byte);
    EXPECT_EQ(CH_LowerTab[byte], byte);
  }
}

// Whatever locale the user runs under, bytes above 0x7F stay "other" and the
// case tables stay ASCII, CH_Init or not.
TEST(CharClassTest, HighBytesIgnoreTheLocale) {
  for (const char* name : {"", "C.UTF-8", "en_US.UTF-8", "en_US.ISO-8859-1", "de_DE.ISO-8859-1",
                           "de_DE@euro", "ru_RU.KOI8-R", "ru_RU.CP1251"}) {
    // Locales that setlocale rejects are skipped, so only installed ones are checked.
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    SCOPED_TRACE(std::string("locale ") + name);
    // Calling CH_Init under the new locale must leave the tables as they were.
    CH_Init();
    for (int byte = 0x80; byte < 0x100; ++byte) {
      EXPECT_EQ(CH_ClassTab[byte], kOther) << byte;
      EXPECT_EQ(CH_UpperTab[byte], byte);
      EXPECT_EQ(CH_LowerTab[byte], byte);
    }
  }
  // The C locale is restored so that later tests do not run under the last locale set.
  std::setlocale(LC_ALL, "C");
  CH_Init();
}

}  // namespace
}  // namespace varnek
