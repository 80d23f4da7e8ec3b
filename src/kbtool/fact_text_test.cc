/*
 * Round-trips facts through the reader and fact_line. It shows that writing reproduces the read
 * text byte for byte, keeping the order across kinds, and that any name survives quoting and
 * escaping.
 */
#include "kbtool/fact_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb/fact_reader.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

TEST(FactTextTest, KeepsTheOrderAcrossKindsAndWritesTheFactsBack) {
  const std::string text =
      "table(\"shops\")\n"
      "question(\"In which\")\n"
      "bind(\"goods\",\"shop_id\",\"shops\",\"id\")\n"
      "verb(\"has\")\n"
      "default_column(\"shops\",\"name\")\n";
  std::vector<Value> facts;
  // A false result is taken as a clean read here, and the facts are collected in file order.
  ASSERT_FALSE(read_fact_text(fact_type(), text, collect_into(facts)));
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
  std::vector<std::string> expected;
  for (const std::string& name : names) {
    text += fact_line(make_fact(FactKind::kTable, {name}));
    text += fact_line(make_fact(FactKind::kBind, {name, name + "1", "t", name}));
    expected.push_back("table|" + name);
  }
  // The expected list puts all table facts before all bind facts, though the text interleaves
  // them, so facts_of is relied on to report facts kind by kind.
  for (const std::string& name : names) {
    expected.push_back("bind|" + name + "|" + name + "1|t|" + name);
  }
  EXPECT_EQ(support::facts_of(support::kb_from_facts(text)), expected);
}

}  // namespace
}  // namespace varnek
