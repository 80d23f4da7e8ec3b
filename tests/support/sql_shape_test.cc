/*
 * Checks sql_quotes_and_parentheses_balance against a table of SQL strings, each paired with its
 * expected verdict: doubled quotes, parentheses inside quotes, unclosed values or names, and
 * parentheses left open or closed too early.
 */
#include "support/sql_shape.h"

#include <gtest/gtest.h>

namespace varnek::support {
namespace {

TEST(SqlShapeTest, QuotesCloseAndParenthesesBalance) {
  const struct {
    std::string_view sql;
    bool balanced;
  } cases[] = {
      {"SELECT count(DISTINCT t.*) FROM t WHERE (t.a = '(' or t.a = '''') and t.id = u.t", true},
      {"SELECT \"a\"\")\".* FROM \"a\"\")\"", true},
      {"SELECT t.* FROM t WHERE t.a = 'x", false},
      {"SELECT t.* FROM t WHERE t.a = ''''' ", false},
      {"SELECT \"t.* FROM t", false},
      {"SELECT count(t.* FROM t", false},
      {"SELECT t.* FROM t WHERE t.a = 'x') and (", false},
  };
  for (const auto& c : cases) {
    // Streams the string so that a failing case names itself.
    EXPECT_EQ(sql_quotes_and_parentheses_balance(c.sql), c.balanced) << c.sql;
  }
}

}  // namespace
}  // namespace varnek::support
