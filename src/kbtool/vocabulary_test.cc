/*
 * Tests load_vocabulary and sample_schema_facts against the shipped sample fact file and against
 * small files written to a temporary directory. Facts are compared as text, each rendered with
 * fact_line, so one comparison checks both order and content. The cases cover the default sample
 * and a file that mixes vocabulary with schema facts and line-end styles. They also cover each way
 * a file is refused, checked against its exact error sentence.
 */
#include "kbtool/vocabulary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kbtool/fact_text.h"
#include "kbtool/sample_facts.h"
#include "support/kb_fixture.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// The expected strings show each fact_line ending in a line feed, so the joined text reads like a
// fact file.
std::string lines_of(const std::vector<Value>& facts) {
  std::string text;
  for (const Value& fact : facts) text += fact_line(fact);
  return text;
}

TEST(VocabularyTest, TheBuiltInSampleIsTheShippedFactFile) {
  std::ifstream in(support::sample_fact_file(), std::ios::binary);
  std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  // The file is read in binary mode so that line ends are compared byte for byte with the built-in
  // text.
  EXPECT_EQ(sample_fact_text(), shipped);

  std::vector<Value> vocabulary;
  std::string error;
  ASSERT_TRUE(load_vocabulary("", vocabulary, error)) << error;
  // The shipped file lists the five vocabulary kinds first, then the schema.
  EXPECT_EQ(lines_of(vocabulary) + lines_of(sample_schema_facts()), shipped);
  // The number of vocabulary facts in the shipped sample; it must change whenever the sample's
  // vocabulary does.
  EXPECT_EQ(vocabulary.size(), 15u);
}

TEST(VocabularyTest, AFileGivesItsVocabularyInFileOrderAndNothingElse) {
  support::TempDir dir;
  // The file mixes a CRLF line end, schema facts and a last line without a line feed; only the
  // three vocabulary facts come back, each rewritten with a plain line feed.
  std::string file = dir.write("words.dba",
                               "verb(\"wrote\")\r\n"
                               "table(\"authors\")\n"
                               "question(\"Which\")\n"
                               "column(\"authors\",\"name\")\n"
                               "alliance(\"and\")")
                         .string();
  std::vector<Value> vocabulary;
  std::string error;
  ASSERT_TRUE(load_vocabulary(file, vocabulary, error)) << error;
  EXPECT_EQ(lines_of(vocabulary), "verb(\"wrote\")\nquestion(\"Which\")\nalliance(\"and\")\n");
}

TEST(VocabularyTest, AFileThatGivesNoVocabularyIsRefusedWithAReason) {
  support::TempDir dir;
  std::string missing = (dir.path() / "missing.dba").string();
  std::string folder = dir.make_dir("folder.dba").string();
  std::string bad = dir.write("bad.dba", "verb(\"is\")\nverb(\"are\")\nverbs(\"has\")\n").string();
  std::string schema_only = dir.write("schema.dba", "table(\"shops\")\n").string();
  std::string empty = dir.write("empty.dba", "").string();
  // The third file fails on its third line, whose fact name is misspelled; the last two read
  // without fault but add no vocabulary, so they get the no-vocabulary sentence.
  struct Case {
    std::string file;
    std::string error;
  } cases[] = {
      {missing, "cannot read the vocabulary file " + missing + ": No such file or directory"},
      {folder, "cannot read the vocabulary file " + folder + ": Is a directory"},
      {bad, bad + ":3: not a fact: unknown fact name (error 1407)"},
      {schema_only, "the vocabulary file " + schema_only +
                        " holds no question, preposition, qsign, verb or alliance fact"},
      {empty, "the vocabulary file " + empty +
                  " holds no question, preposition, qsign, verb or alliance fact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh vocabulary per case, so the no-vocabulary check sees only what this file added.
    std::vector<Value> vocabulary;
    std::string error;
    EXPECT_FALSE(load_vocabulary(c.file, vocabulary, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace varnek
