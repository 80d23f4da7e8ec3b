#include "kb/term_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "kb/term_writer.h"
#include "support/kb_fixture.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using support::facts_of;

class TermReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // Consults a fact file with `content` into kb_; returns the number of the
  // run-time error raised, or 0 when the whole file was read.
  int consult(std::string_view content) { return consult_path(dir_.write("varnek.dba", content)); }

  int consult_path(const std::string& path) {
    try {
      RNT_Consult(fact_type(), path, kb_);
    } catch (const RunError& error) {
      return error.number();
    }
    return 0;
  }

  support::TempDir dir_;
  KnowledgeBase kb_;
};

struct ErrorCase {
  const char* content;
  int number;
};

TEST_F(TermReaderTest, RejectsBadLinesWithTheirErrorNumbers) {
  const ErrorCase cases[] = {
      {"Question(\"Which\")", kErrUnknownFunctor},
      {"questoin(\"Which\")", kErrUnknownFunctor},
      {"question (\"Which\")", kErrUnknownFunctor},
      {"question\t(\"Which\")", kErrUnknownFunctor},
      {"\tquestion(\"Which\")", kErrUnknownFunctor},
      {"question\"Which\"", kErrUnknownFunctor},
      {"question(\"a\")\n\nverb(\"is\")\n", kErrUnknownFunctor},
      {"question(\"a\")\n\n", kErrUnknownFunctor},
      {"question(\"a\")\r\n\r\n", kErrUnknownFunctor},
      {"   \n", kErrUnknownFunctor},
      {"% a comment\n", kErrUnknownFunctor},
      {"question\n", kErrNoLeftParen},
      {"table", kErrNoLeftParen},
      {"question]", kErrNoLeftParen},
      {"question(\t\"Which\")", kErrNoQuote},
      {"question(Which)", kErrNoQuote},
      {"question()", kErrNoQuote},
      {"column(\"shops\",name)", kErrNoQuote},
      {"column(\"shops\")", kErrNoCommaOrParen},
      {"question(\"How\",\"Which\")", kErrNoCommaOrParen},
      {"column(\"shops\" \"name\")", kErrNoCommaOrParen},
      {"question(\"Which\"\t)", kErrNoCommaOrParen},
      {"question(\"Which\"", kErrNoCommaOrParen},
      {"question(\"Which", kErrNoCommaOrParen},
      {"question(\"Which\\", kErrNoCommaOrParen},
      {"column(\"shops\",\"name)", kErrNoCommaOrParen},
      {"question(\"a\\\")", kErrNoCommaOrParen},  // \" is a quote inside the string
      // The unclosed string ends with its line: read on, the next line would close it.
      {"question(\"abc\n\")\n", kErrNoCommaOrParen},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.content);
    kb_ = KnowledgeBase();
    EXPECT_EQ(consult(c.content), c.number);
  }
}

TEST_F(TermReaderTest, RaisesTheSystemErrorWhenTheFileCannotBeRead) {
  EXPECT_EQ(consult_path((dir_.path() / "no-such-file.dba").string()), 7002);
  EXPECT_EQ(consult_path(dir_.path().string()), 7021);
  EXPECT_EQ(kb_.size(), 0u);
}

TEST_F(TermReaderTest, PlacesAnErrorOnTheFileAndTheLineThatHoldsIt) {
  const struct {
    const char* content;
    std::size_t line;
  } cases[] = {
      {"bogus", 1},
      {"question(\"Which\")\nverb(\"is\")\nverb \"are\"\nverb(\"has\")\n", 3},
      {"question(\"a\")\r\n\r\n", 2},
      {"question(\"abc\n\")\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::string path = dir_.write("varnek.dba", c.content);
    try {
      RNT_Consult(fact_type(), path, kb_);
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.fact_file(), path);
      EXPECT_EQ(error.fact_line(), c.line);
    }
  }
  // A file that cannot be read is the fact file's fault, but no line's.
  try {
    RNT_Consult(fact_type(), dir_.path().string(), kb_);
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), 7021);
    EXPECT_EQ(error.fact_file(), dir_.path().string());
    EXPECT_EQ(error.fact_line(), 0u);
  }
}

TEST_F(TermReaderTest, KeepsTheFactsOfEarlierLinesWhenALineFails) {
  EXPECT_EQ(consult("question(\"Which\")\nverb(\"is\")\nverb \"are\"\nverb(\"has\")\n"),
            kErrUnknownFunctor);
  EXPECT_EQ(facts_of(kb_), (std::vector<std::string>{"question|Which", "verb|is"}));
}

TEST_F(TermReaderTest, ClosesTheFileOnEveryWayOut) {
  auto open_files = [] {
    auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(begin(entries), end(entries));
  };
  auto before = open_files();
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(consult("question(\"a\")\n"), 0);
    ASSERT_EQ(consult("question(\"a\")\nbogus\n"), kErrUnknownFunctor);
    ASSERT_EQ(consult_path(dir_.path().string()), 7021);
  }
  EXPECT_EQ(open_files(), before);
}

TEST_F(TermReaderTest, AcceptsSpacesAroundEverythingAndIgnoresTheRestOfTheLine) {
  ASSERT_EQ(consult("   column(  \"shops\"  ,  \"name\"  )   \n"
                    "question(\"Which\") question(\"How\")\n"
                    "table(\"goods\"))]junk\t(\n"
                    "question(\"\")\n"
                    "bind(\"goods\",\"shop_id\",\"shops\",\"id\")"),
            0);
  EXPECT_EQ(facts_of(kb_),
            (std::vector<std::string>{"question|Which", "question|", "table|goods",
                                      "column|shops|name", "bind|goods|shop_id|shops|id"}));
}

TEST_F(TermReaderTest, StoresFactsInFileOrderPerKind) {
  ASSERT_EQ(consult("question(\"c\")\nverb(\"is\")\nquestion(\"a\")\ntable(\"t2\")\n"
                    "column(\"t2\",\"x\")\ntable(\"t1\")\nquestion(\"b\")\nverb(\"are\")\n"
                    "column(\"t1\",\"y\")\nqsign(\"?\")\npreposition(\"in\")\n"
                    "alliance(\"or\")\ndefault_column(\"t1\",\"y\")\n"),
            0);
  EXPECT_EQ(facts_of(kb_), (std::vector<std::string>{
                               "question|c", "question|a", "question|b", "preposition|in",
                               "qsign|?", "verb|is", "verb|are", "alliance|or", "table|t2",
                               "table|t1", "column|t2|x", "column|t1|y", "default_column|t1|y"}));
}

TEST_F(TermReaderTest, ReadsCarriageReturnsAsIfTheyWereNotThere) {
  const char* plain = "question(\"In which\")\ncolumn(\"shops\",\"name\")\nverb(\"is\")";
  ASSERT_EQ(consult(plain), 0);
  std::vector<std::string> expected = facts_of(kb_);
  ASSERT_EQ(expected.size(), 3u);

  const char* with_returns[] = {
      "question(\"In which\")\r\ncolumn(\"shops\",\"name\")\r\nverb(\"is\")\r\n",
      "question(\"In which\")\r\ncolumn(\"shops\",\"name\")\r\nverb(\"is\")",
      "\rquestion(\"In w\rhich\")\r\r\ncol\rumn(\"shops\"\r,\"name\")\nverb(\"is\")\r",
  };
  for (const char* content : with_returns) {
    SCOPED_TRACE(content);
    kb_ = KnowledgeBase();
    ASSERT_EQ(consult(content), 0);
    EXPECT_EQ(facts_of(kb_), expected);
  }
}

TEST_F(TermReaderTest, LoadsAnEmptyFile) {
  EXPECT_EQ(consult(""), 0);
  EXPECT_EQ(kb_.size(), 0u);
}

TEST_F(TermReaderTest, ReadsLinesOfAnyLength) {
  const std::string phrase(300000, 'w');
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "verb(\"v" + std::to_string(i) + "\")\r\n";
  content += "question(\"" + phrase + "\")\r\n";
  content += "qsign(\"?\")";
  ASSERT_EQ(consult(content), 0);
  ASSERT_EQ(kb_.words(FactKind::kVerb).size(), 20000u);
  EXPECT_EQ(kb_.words(FactKind::kVerb).back(), "v19999");
  ASSERT_EQ(kb_.words(FactKind::kQuestion).size(), 1u);
  EXPECT_EQ(kb_.words(FactKind::kQuestion)[0], phrase);
  EXPECT_EQ(kb_.words(FactKind::kQsign), std::vector<std::string>{"?"});
}

struct EscapeCase {
  const char* in_file;  // the string's bytes between the quotes in the file
  const char* stored;
  const char* written;  // what the printer writes for the stored bytes
};

TEST_F(TermReaderTest, UnescapesStringsAndThePrinterWritesThemBack) {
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
    kb_ = KnowledgeBase();
    ASSERT_EQ(consult(line), 0);
    ASSERT_EQ(kb_.words(FactKind::kQuestion).size(), 1u);
    EXPECT_EQ(kb_.words(FactKind::kQuestion)[0], c.stored);

    LineCursor at{line};
    Value fact;
    RNT_ReadTerm(fact_type(), at, fact);
    EXPECT_EQ(at.pos, line.size());
    BufferConsole console;
    RNT_WriteTerm(console, fact_type(), fact);
    EXPECT_EQ(console.output(), std::string("question(\"") + c.written + "\")");

    LineCursor again{console.output()};
    Value reread;
    RNT_ReadTerm(fact_type(), again, reread);
    ASSERT_EQ(reread.args.size(), 1u);
    EXPECT_EQ(reread.args[0].text, c.stored);
  }
}

TEST(ReadTermTest, LeavesThePositionJustAfterTheValue) {
  const TypeDesc& string_type = *fact_type().alternatives[0].args[0];
  Value value;
  LineCursor at{"column( \"a\" , \"b\" )  , \"c\" tail"};
  RNT_ReadTerm(fact_type(), at, value);
  EXPECT_EQ(at.pos, 19u);
  EXPECT_EQ(value.functor, 7);
  ASSERT_EQ(value.args.size(), 2u);
  EXPECT_TRUE(value.args[0].set);
  EXPECT_EQ(value.args[0].text, "a");
  EXPECT_EQ(value.args[1].text, "b");

  // The same value now takes a plain string: nothing of the record is left.
  at.pos += 3;
  RNT_ReadTerm(string_type, at, value);
  EXPECT_EQ(at.pos, 26u);
  EXPECT_EQ(value.text, "c");
  EXPECT_EQ(value.functor, 0);
  EXPECT_TRUE(value.args.empty());
}

TEST(ReadTermTest, TakesTheRestOfTheLineForAStringNotClosed) {
  const TypeDesc& string_type = *fact_type().alternatives[0].args[0];
  Value value;
  LineCursor at{"  \"ab,c)\\\""};
  RNT_ReadTerm(string_type, at, value);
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
  EXPECT_EQ(kb.size(), 0u);
}

TEST_F(TermReaderTest, LoadsTheShippedFactFile) {
  ASSERT_EQ(consult_path(VARNEK_SOURCE_DIR "/sample/varnek.dba"), 0);
  EXPECT_EQ(kb_.words(FactKind::kQuestion),
            (std::vector<std::string>{"In which", "Which", "How much"}));
  EXPECT_EQ(kb_.words(FactKind::kPreposition).size(), 3u);
  EXPECT_EQ(kb_.words(FactKind::kQsign), std::vector<std::string>{"?"});
  EXPECT_EQ(kb_.words(FactKind::kVerb).size(), 5u);
  EXPECT_EQ(kb_.words(FactKind::kAlliance).size(), 3u);
  EXPECT_EQ(kb_.tables().size(), 5u);
  ASSERT_EQ(kb_.column_facts().size(), 6u);
  EXPECT_EQ(kb_.column_facts()[1].table, "shops");
  EXPECT_EQ(kb_.column_facts()[1].column, "INN");
  EXPECT_EQ(kb_.default_column_facts().size(), 2u);
  ASSERT_EQ(kb_.bind_facts().size(), 4u);
  const BindFact second = kb_.bind_facts()[1];  // a copy: bind_facts() returns a new vector
  EXPECT_EQ(second.table1 + "." + second.column1 + "=" + second.table2 + "." + second.column2,
            "peoples.id=goods.seller_id");
  EXPECT_EQ(kb_.size(), 32u);
}

}  // namespace
}  // namespace varnek
