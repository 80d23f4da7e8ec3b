#include "kbtool/fact_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/run_error.h"
#include "kb/term_reader.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// Every fact of a knowledge base, kind by kind, in a form tests can compare.
std::string summary(const KnowledgeBase& kb) {
  std::string text;
  for (int kind = 1; kind <= 5; ++kind) {
    for (const std::string& word : kb.words(static_cast<FactKind>(kind))) {
      text += std::to_string(kind) + ":" + word + ";";
    }
  }
  for (const std::string& table : kb.tables()) text += "table:" + table + ";";
  for (const ColumnFact& f : kb.column_facts()) text += "column:" + f.table + "," + f.column + ";";
  for (const ColumnFact& f : kb.default_column_facts()) {
    text += "default:" + f.table + "," + f.column + ";";
  }
  for (const BindFact& f : kb.bind_facts()) {
    text += "bind:" + f.table1 + "," + f.column1 + "," + f.table2 + "," + f.column2 + ";";
  }
  return text;
}

// What varnek itself makes of `text` as its fact file: the facts it stored
// and the error number it stopped with (0 for none).
std::pair<std::string, int> consulted(const std::string& text) {
  support::TempDir dir;
  KnowledgeBase kb;
  int number = 0;
  try {
    RNT_Consult(fact_type(), dir.write("varnek.dba", text).string(), kb);
  } catch (const RunError& e) {
    number = e.number();
  }
  return {summary(kb), number};
}

TEST(FactTextTest, ReadsTextAsTheFactFileReaderDoes) {
  struct Case {
    std::string text;
    std::size_t bad_line;  // 0: the text reads through
  } cases[] = {
      {"", 0},
      {"question(\"Which\")", 0},
      {"question(\"Which\")\n", 0},
      {"question(\"Which\")\r\nverb(\"h\ras\")\r\n", 0},
      {"question(\"Which\")\n\r", 0},
      {"table(\"shops\")\nquestion(\"How much\")\nbind(\"a\",\"b\",\"c\",\"d\")\n", 0},
      {"  column( \"shops\" , \"name\" ) and more\n", 0},
      {"verb(\"a\\tb\\\\c\\\"d\\ne\")\n", 0},
      {"question(\"Which\")\n\n", 2},
      {"verb(\"is\")\nquestion (\"How\")\nverb(\"has\")\n", 2},
      {"table\n", 1},
      {"verb(\"is\")\nverb(\"are\")\ncolumn(\"shops\")\n", 3},
      {"table(\t\"shops\")\n", 1},
      {"question(\"unclosed)\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Value> facts;
    FactTextError error;
    bool read = read_fact_text(c.text, facts, error);
    KnowledgeBase kb;
    for (const Value& fact : facts) RNT_Assertz(fact_type(), fact, kb);
    auto [expected_facts, expected_number] = consulted(c.text);
    EXPECT_EQ(summary(kb), expected_facts);
    EXPECT_EQ(read, expected_number == 0);
    if (!read) {
      EXPECT_EQ(error.number, expected_number);
      EXPECT_EQ(error.line, c.bad_line);
    }
    EXPECT_EQ(read, c.bad_line == 0);
  }
}

TEST(FactTextTest, KeepsTheOrderAcrossKindsAndWritesTheFactsBack) {
  const std::string text =
      "table(\"shops\")\n"
      "question(\"In which\")\n"
      "bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
      "verb(\"has\")\n"
      "default_column(\"shops\",\"name\")\n";
  std::vector<Value> facts;
  FactTextError error;
  ASSERT_TRUE(read_fact_text(text, facts, error));
  std::string written;
  std::vector<bool> vocabulary;
  for (const Value& fact : facts) {
    written += fact_line(fact);
    vocabulary.push_back(is_vocabulary_fact(fact));
  }
  EXPECT_EQ(written, text);
  EXPECT_EQ(vocabulary, (std::vector<bool>{false, true, false, true, false}));
}

TEST(FactTextTest, AnyNameWrittenComesBackFromTheReaderUnchanged) {
  const std::vector<std::string> names = {
      "Shops",      "two words",        "say \"hi\"", "back\\slash", "\\n",
      "line\nfeed", "carriage\rreturn", "a,b)c(",     "\xe4\xf6",    "",
  };
  std::string text;
  std::string expected;
  for (const std::string& name : names) {
    text += fact_line(make_fact(FactKind::kTable, {name}));
    text += fact_line(make_fact(FactKind::kBind, {name, name + "1", "t", name}));
    expected += "table:" + name + ";";
  }
  for (const std::string& name : names)
    expected += "bind:" + name + "," + name + "1,t," + name + ";";
  EXPECT_EQ(consulted(text), std::make_pair(expected, 0));
}

}  // namespace
}  // namespace varnek
