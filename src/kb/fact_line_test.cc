#include "kb/fact_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kb/term_reader.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

// The functor and arguments of `fact` as "functor|arg|arg...". Also checks
// that each name comes with the hash the name table files it under.
std::string shown(const FactLine& fact) {
  std::string text = fact_type().alternatives[fact.functor - 1].name;
  for (std::size_t i = 0; i < fact.arg_count; ++i) {
    EXPECT_EQ(fact.args[i].hash, NameTable::hash(fact.args[i].text)) << fact.args[i].text;
    text.append("|").append(fact.args[i].text);
  }
  return text;
}

std::string shown(const Value& fact) {
  std::string text = fact_type().alternatives[fact.functor - 1].name;
  for (const Value& arg : fact.args) text.append("|").append(arg.text);
  return text;
}

TEST(FactLineTest, TakesPlainFactsAndLeavesTheRestToTheTermReader) {
  const struct {
    const char* line;
    const char* taken;  // nullptr: not taken
  } cases[] = {
      {"question(\"Which\")", "question|Which"},
      {"  bind( \"goods\" ,\"shop_id\",  \"shops\" , \"id\" )  junk(",
       "bind|goods|shop_id|shops|id"},
      {"column(\"shops\",\"\")", "column|shops|"},
      {"default_column(\"a(b),c]\",\"x y\")", "default_column|a(b),c]|x y"},
      {"qsign(\"?\")\t", "qsign|?"},
      // Names read past a block of sixteen bytes, and stops found beyond one.
      {"column(\"a_table_name_of_forty_bytes_or_so_to_read\",\"x\")",
       "column|a_table_name_of_forty_bytes_or_so_to_read|x"},
      {"verb(\"sixteen_bytes_ab\")", "verb|sixteen_bytes_ab"},
      {"verb(\"seventeen_bytes_a\\\"\")", nullptr},
      {"verb(\"thirty_two_bytes_and_then_a_stop\\n\")", nullptr},
      {"question(\"a\\nb\")", nullptr},  // escapes are the term reader's
      {"question(\"a\\\\\")", nullptr},
      {"question(\"open", nullptr},
      {"question (\"Which\")", nullptr},
      {"\tquestion(\"Which\")", nullptr},
      {"questions(\"Which\")", nullptr},
      {"question", nullptr},
      {"question(Which)", nullptr},
      {"column(\"shops\")", nullptr},
      {"column(\"shops\"\t,\"name\")", nullptr},
      {"alias(\"songs\",\"track\")", "alias|songs|track"},
      // A value limited to choices is checked by the term reader.
      {"language(\"extended\")", nullptr},
      {"", nullptr},
  };
  FactLineReader reader(fact_type());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    FactLine fact;
    bool taken = reader.read(c.line, fact);
    ASSERT_EQ(taken, c.taken != nullptr);
    if (taken) {
      EXPECT_EQ(shown(fact), c.taken);
    }
  }
}

// Lines made by damaging fact lines at random with the bytes that matter to
// the syntax: whatever the reader takes, the term reader reads to the same
// fact. The plain lines themselves must all be taken.
TEST(FactLineTest, TakesOnlyWhatTheTermReaderReadsTheSame) {
  const std::vector<std::string> plain = {"question(\"Which\")",
                                          "verb(\"has\")",
                                          "table(\"shops\")",
                                          "column(\"shops\",\"name\")",
                                          "default_column(\"goods\",\"name\")",
                                          "bind(\"goods\",\"shop_id\",\"shops\",\"id\")",
                                          "alias(\"songs\",\"track\")"};
  const std::string alphabet = "\"\\(),] \tbqx";
  FactLineReader reader(fact_type());
  std::mt19937 random(16);
  int taken = 0;
  int taken_whole = 0;  // also by read_first_line
  int left = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string line = plain[random() % plain.size()];
    FactLine fact;
    ASSERT_TRUE(reader.read(line, fact)) << line;
    for (unsigned edits = random() % 3 + 1; edits > 0; --edits) {
      std::size_t at = random() % (line.size() + 1);
      char byte = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          line.insert(at, 1, byte);
          break;
        case 1:
          if (at < line.size()) line.erase(at, 1);
          break;
        default:
          if (at < line.size()) line[at] = byte;
      }
    }
    SCOPED_TRACE(line);
    Value value;
    LineCursor at{line};
    int error = RNT_ReadTerm(fact_type(), at, value);
    // The reader of whole lines takes the line, followed by another, only
    // when it ends right after the fact, and then reads the same fact.
    FactLine first;
    PaddedBuffer lines;
    lines.assign(line, "\n" + plain[0] + "\n");
    std::size_t first_length = reader.read_first_line(lines.bytes(), first);
    if (!reader.read(line, fact)) {
      ++left;
      EXPECT_EQ(first_length, 0u);
      continue;
    }
    ++taken;
    ASSERT_EQ(error, 0);
    EXPECT_EQ(shown(fact), shown(value));
    if (first_length == 0) continue;
    ++taken_whole;
    EXPECT_EQ(first_length, line.size() + 1);
    EXPECT_EQ(shown(first), shown(value));
  }
  // Every way is exercised.
  EXPECT_GT(taken, 1000);
  EXPECT_GT(taken_whole, 1000);
  EXPECT_GT(left, 1000);
}

TEST(FactLineTest, TakesEveryLineOfTheShippedFactFile) {
  std::ifstream in(support::sample_fact_file(), std::ios::binary);
  FactLineReader reader(fact_type());
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    FactLine fact;
    EXPECT_TRUE(reader.read(line, fact)) << line;
  }
  EXPECT_EQ(lines, 32);
}

}  // namespace
}  // namespace varnek
