/*
 * Checks result_text against exact expected text. One table of cases covers alignment, centring,
 * NULL cells, escaping and wide characters. Further tests cover the count line for rows beyond
 * kMaxShownRows, the size note when cut is set, and the one-line error form. rows_result sets only
 * the columns and rows, so more_rows, cut and error keep their defaults unless a test sets them.
 */
#include "answers/result_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnek {
namespace {

// The second field is ResultColumn::numeric, which makes row_line align the column's cells right
// instead of left.
ResultColumn text_column(const char* name) { return ResultColumn{name, false}; }
ResultColumn number_column(const char* name) { return ResultColumn{name, true}; }

StatementResult rows_result(std::vector<ResultColumn> columns, std::vector<ResultRow> rows) {
  StatementResult result;
  result.columns = std::move(columns);
  result.rows = std::move(rows);
  return result;
}

TEST(ResultTextTest, LaysOutRowsAsPsqlDoes) {
  const struct {
    const char* what;
    StatementResult result;
    const char* text;
  } kCases[] = {
      {"numbers right, text left, names centred, no blanks after the last cell",
       rows_result({number_column("id"), text_column("name"), text_column("inn")},
                   {{"1", "zorka", "1234567890"}, {"12", "MosMart", "7701234567"}}),
       " id |  name   |    inn     \n"
       "----+---------+------------\n"
       "  1 | zorka   | 1234567890\n"
       " 12 | MosMart | 7701234567\n"
       "(2 rows)\n"},
      {"one row", rows_result({number_column("count")}, {{"3"}}),
       " count \n"
       "-------\n"
       "     3\n"
       "(1 row)\n"},
      {"no rows", rows_result({number_column("id"), text_column("name")}, {}),
       " id | name \n"
       "----+------\n"
       "(0 rows)\n"},
      {"NULL is an empty cell, also in the last column",
       rows_result({text_column("name"), number_column("price"), text_column("vendor")},
                   {{std::nullopt, std::nullopt, "tuborg"}, {"beer", "90", std::nullopt}}),
       " name | price | vendor \n"
       "------+-------+--------\n"
       "      |       | tuborg\n"
       " beer |    90 | \n"
       "(2 rows)\n"},
      {"control bytes escaped in names and cells, widths taken after escaping",
       rows_result({text_column("a\tb")}, {{"x\x1b[31m"}, {"\n"}}),
       "   a\\tb    \n"
       "-----------\n"
       " x\\x1b[31m\n"
       " \\n\n"
       "(2 rows)\n"},
      {"wide characters count two columns",
       rows_result({text_column("n"), text_column("v")},
                   {{"\xe5\x95\xa4\xe9\x85\x92", "1"}, {"ab", "2"}}),
       "  n   | v \n"
       "------+---\n"
       " \xe5\x95\xa4\xe9\x85\x92 | 1\n"
       " ab   | 2\n"
       "(2 rows)\n"},
  };
  // In the escaping case the name "a\tb" shows as four characters in a column nine wide, the
  // escaped cell's width, so it gets three blanks before and four after.
  for (const auto& c : kCases) {
    // All cases share one EXPECT_EQ, so the trace names the failing case by its description.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(result_text(c.result), c.text);
  }
}

TEST(ResultTextTest, RowsBeyondTheShownOnesAreCounted) {
  // Checks both the singular and the plural form of the count line.
  for (std::size_t more : {1u, 150u}) {
    StatementResult result = rows_result({number_column("n")}, {});
    result.more_rows = more;
    // Exactly kMaxShownRows rows numbered from 1. The widest cell, "100", makes the column three
    // wide, so "n" is centred with one blank on each side.
    for (std::size_t i = 1; i <= kMaxShownRows; ++i) result.rows.push_back({std::to_string(i)});
    std::string text = result_text(result);
    std::string total = std::to_string(kMaxShownRows + more);
    // These tails spell out 100 as the last shown row and 101 or 250 as totals, so they hold only
    // while kMaxShownRows is 100.
    std::string tail = more == 1 ? "\n 100\n(1 more row not shown)\n(101 rows)\n"
                                 : "\n 100\n(150 more rows not shown)\n(250 rows)\n";
    EXPECT_TRUE(text.starts_with("  n  \n-----\n   1\n   2\n")) << text;
    EXPECT_TRUE(text.ends_with(tail)) << text;
    // The count is the header and rule, one line per kept row, then the count line and the footer.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 100 + 2);
  }
}

TEST(ResultTextTest, RowsLeftOutForTheirSizeAreSaidToBe) {
  // One kept row plus three more gives a footer of 4. The cut flag alone adds the note naming the
  // byte bound.
  StatementResult result = rows_result({text_column("t")}, {{"a"}});
  result.more_rows = 3;
  result.cut = true;
  EXPECT_EQ(result_text(result),
            " t \n---\n a\n(3 more rows not shown: the rows shown hold at most 1 MB)\n"
            "(4 rows)\n");
}

TEST(ResultTextTest, AnErrorIsOneLine) {
  StatementResult result;
  // A message holding a line feed and control bytes must come out escaped, still on a single line.
  result.error = "relation \"sleepers\" does not exist\n\x1b]0;owned\x07";
  EXPECT_EQ(result_text(result),
            "Database error: relation \"sleepers\" does not exist\\n\\x1b]0;owned\\x07\n");
}

}  // namespace
}  // namespace varnek
