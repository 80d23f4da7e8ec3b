/*
 * Checks is_plain_identifier and append_identifier together over one table of names. ASCII names
 * made of letters, digits and underscores that do not start with a digit pass unchanged; the other
 * names are quoted, with inner double quotes doubled. The empty name counts as not plain, yet
 * nothing is appended for it.
 */
#include "sql/identifier.h"

#include <gtest/gtest.h>

namespace varnek {
namespace {

TEST(IdentifierTest, OnlyNamesThatAreNotPlainAreQuoted) {
  const struct {
    const char* name;
    bool plain;
    const char* written;
  } cases[] = {
      {"shops", true, "shops"},
      {"INN", true, "INN"},
      {"_x9", true, "_x9"},
      {"", false, ""},
      {"9lives", false, "\"9lives\""},
      {"na\"me", false, "\"na\"\"me\""},
      {"\"", false, "\"\"\"\""},
      {"alpha where false; drop table canary; --", false,
       "\"alpha where false; drop table canary; --\""},
      {"id = 1; --", false, "\"id = 1; --\""},
      {"caf\xc3\xa9", false, "\"caf\xc3\xa9\""},
      {"o'neil", false, "\"o'neil\""},
  };
  for (const auto& c : cases) {
    // The "x." prefix shows that the name is appended to the text rather than replacing it.
    std::string text = "x.";
    append_identifier(text, c.name);
    EXPECT_EQ(text, std::string("x.") + c.written) << c.name;
    EXPECT_EQ(is_plain_identifier(c.name), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace varnek
