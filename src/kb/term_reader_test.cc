/*
 * Checks RNT_ReadTerm against the fact-file syntax: escapes undone, printer output that reads back
 * to the same bytes, the position left just after a value, and an unclosed string taking the rest
 * of the line. Also checks that RNT_Assertz refuses an unset table before storing anything.
 */
#include "kb/term_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "kb/term_writer.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

struct EscapeCase {
  const char* in_file;  // the string's bytes between the quotes in the file
  const char* stored;
  const char* written;  // what the printer writes for the stored bytes
};

// Each case goes three ways: through the knowledge-base fixture, through a direct read that must
// end at the line's end, and through RNT_WriteTerm and a second read that must give back the
// stored bytes. The \t case keeps a backslash before a non-escape byte, which the printer then
// doubles.
TEST(ReadTermTest, UnescapesStringsAndThePrinterWritesThemBack) {
  const EscapeCase cases[] = {
      {"a\\nb", "a\nb", "a\\nb"},
      {"\\r", "\r", "\\r"},
      {"\\\\", "\\", "\\\\"},
      {"say \\\"hi\\\"", "say \"hi\"", "say \\\"hi\\\""},
      {"\\t", "\\t", "\\\\t"},
      {"\\\\n", "\\n", "\\\\n"},
      {"a\\\\\\nb\\q", "a\\\nb\\q", "a\\\\\\nb\\\\q"},
      {"(,)] \t", "(,)] \t", "(,)] \t"},
      {"", "", ""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.in_file);
    const std::string line = std::string("question(\"") + c.in_file + "\")";
    KnowledgeBase kb = support::kb_from_facts(line);
    ASSERT_EQ(kb.words(FactKind::kQuestion).size(), 1u);
    EXPECT_EQ(kb.words(FactKind::kQuestion)[0], c.stored);

    LineCursor at{line};
    Value fact;
    ASSERT_EQ(RNT_ReadTerm(fact_type(), at, fact), 0);
    EXPECT_EQ(at.pos, line.size());
    BufferConsole console;
    RNT_WriteTerm(console, fact_type(), fact);
    EXPECT_EQ(console.output(), std::string("question(\"") + c.written + "\")");

    LineCursor again{console.output()};
    Value reread;
    ASSERT_EQ(RNT_ReadTerm(fact_type(), again, reread), 0);
    ASSERT_EQ(reread.args.size(), 1u);
    EXPECT_EQ(reread.args[0].text, c.stored);
  }
}

TEST(ReadTermTest, LeavesThePositionJustAfterTheValue) {
  const TypeDesc& string_type = *fact_type().alternatives[0].args[0];
  Value value;
  LineCursor at{"column( \"a\" , \"b\" )  , \"c\" tail"};
  ASSERT_EQ(RNT_ReadTerm(fact_type(), at, value), 0);
  // The record ends at the right parenthesis, index 18, so the position is 19, and the spaces and
  // comma after it stay unread. Functor 7 is column, the seventh alternative of fact_type().
  EXPECT_EQ(at.pos, 19u);
  EXPECT_EQ(value.functor, 7);
  ASSERT_EQ(value.args.size(), 2u);
  EXPECT_TRUE(value.args[0].set);
  EXPECT_EQ(value.args[0].text, "a");
  EXPECT_EQ(value.args[1].text, "b");

  // The same value now takes a plain string: nothing of the record is left.
  at.pos += 3;
  // The position is now 22, a space; RNT_ReadTerm skips it, reads the quoted c at 23 to 25 and
  // stops at 26.
  ASSERT_EQ(RNT_ReadTerm(string_type, at, value), 0);
  EXPECT_EQ(at.pos, 26u);
  EXPECT_EQ(value.text, "c");
  EXPECT_EQ(value.functor, 0);
  EXPECT_TRUE(value.args.empty());
}

TEST(ReadTermTest, TakesTheRestOfTheLineForAStringNotClosed) {
  const TypeDesc& string_type = *fact_type().alternatives[0].args[0];
  Value value;
  LineCursor at{"  \"ab,c)\\\""};
  // The escaped quote before the line end is a quote byte, not the string's end, so nothing closes
  // the string and the read still returns 0.
  ASSERT_EQ(RNT_ReadTerm(string_type, at, value), 0);
  EXPECT_EQ(value.text, "ab,c)\"");
  EXPECT_EQ(at.pos, at.line.size());
}

TEST(AssertzTest, RefusesAnUnsetTableReference) {
  KnowledgeBase kb;
  Value fact;
  fact.functor = static_cast<int>(FactKind::kColumn);
  fact.args.resize(2);
  fact.args[0].set = false;
  fact.args[1].text = "name";
  try {
    RNT_Assertz(fact_type(), fact, kb);
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrUnsetTable);
  }
  // table_name raises inside the argument loop, before append_fact is reached, so the knowledge
  // base stays empty.
  EXPECT_EQ(kb.size(), 0u);
}

}  // namespace
}  // namespace varnek
