/*
 * Checks read_fact_text, read_fact_file and RNT_Consult against each other, using the text reader
 * as the reference. load_text and load_file store each fact offered through RNT_Assertz in a fresh
 * KnowledgeBase and return its facts, rendered by facts_of as "functor|arg|...", with the
 * FactError. consult catches the RunError RNT_Consult throws and keeps its number, recorded site
 * and fact file and line. kBadTexts is used twice: read alone for its errors, and as the tail of
 * files that consult must stop on at the same line with the same error. Files are written to a
 * temporary directory.
 */
#include "kb/fact_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "console/run_error.h"
#include "kb/term_reader.h"
#include "support/kb_fixture.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

using support::facts_of;

// What reading gave: the facts stored and the error it stopped with.
struct Loaded {
  // In the order facts_of lists the store: by kind, and within a kind in the order stored.
  std::vector<std::string> facts;
  FactError error;
};

// The taker asserts each fact as it is offered, so the facts of the lines before a bad line are in
// `kb` when the error comes back.
Loaded load_text(std::string_view text) {
  KnowledgeBase kb;
  FactError error = read_fact_text(
      fact_type(), text, [&kb](const Value& fact) { RNT_Assertz(fact_type(), fact, kb); });
  return {facts_of(kb), error};
}

// The same as load_text but through the file reader, so the two results can be compared field by
// field.
Loaded load_file(const std::string& path) {
  KnowledgeBase kb;
  FactError error = read_fact_file(
      fact_type(), path, [&kb](const Value& fact) { RNT_Assertz(fact_type(), fact, kb); });
  return {facts_of(kb), error};
}

// The run-time error RNT_Consult raises for the file `path`, with the file and
// line it names, or none.
struct Raised {
  int number = 0;
  // The position of the call site recorded last before the error: 2201 when opening, 2202 when
  // reading a line, 2203 when reading the fact on a line.
  int pos = 0;
  std::string fact_file;
  std::size_t fact_line = 0;
  // A default Raised, all zeros and an empty file name, stands for no error raised.
  bool operator==(const Raised&) const = default;
};

// Only RunError is caught; `kb` is the caller's, so the test can count the facts kept after a
// failure.
Raised consult(const std::string& path, KnowledgeBase& kb) {
  try {
    RNT_Consult(fact_type(), path, kb);
  } catch (const RunError& error) {
    return {error.number(), error.site().pos, error.fact_file(), error.fact_line()};
  }
  return {};
}

// Texts whose first bad line stops the reading, with the error and its line.
struct BadText {
  const char* text;
  int number;
  std::size_t line;
};

const BadText kBadTexts[] = {
    {"Question(\"Which\")", kErrUnknownFunctor, 1},
    {"questoin(\"Which\")", kErrUnknownFunctor, 1},
    {"question (\"Which\")", kErrUnknownFunctor, 1},
    {"question\t(\"Which\")", kErrUnknownFunctor, 1},
    {"\tquestion(\"Which\")", kErrUnknownFunctor, 1},
    {"question\"Which\"", kErrUnknownFunctor, 1},
    {"question(\"a\")\n\nverb(\"is\")\n", kErrUnknownFunctor, 2},
    {"question(\"a\")\n\n", kErrUnknownFunctor, 2},
    {"question(\"a\")\r\n\r\n", kErrUnknownFunctor, 2},
    {"   \n", kErrUnknownFunctor, 1},
    {"% a comment\n", kErrUnknownFunctor, 1},
    {"verb(\"is\")\nquestion (\"How\")\nverb(\"has\")\n", kErrUnknownFunctor, 2},
    {"question\n", kErrNoLeftParen, 1},
    {"table", kErrNoLeftParen, 1},
    {"question]", kErrNoLeftParen, 1},
    {"question(\t\"Which\")", kErrNoQuote, 1},
    {"question(Which)", kErrNoQuote, 1},
    {"question()", kErrNoQuote, 1},
    {"column(\"shops\",name)", kErrNoQuote, 1},
    {"column(\"shops\")", kErrNoCommaOrParen, 1},
    {"verb(\"is\")\nverb(\"are\")\ncolumn(\"shops\")\n", kErrNoCommaOrParen, 3},
    {"question(\"How\",\"Which\")", kErrNoCommaOrParen, 1},
    {"column(\"shops\" \"name\")", kErrNoCommaOrParen, 1},
    {"question(\"Which\"\t)", kErrNoCommaOrParen, 1},
    {"question(\"Which\"", kErrNoCommaOrParen, 1},
    {"question(\"Which", kErrNoCommaOrParen, 1},
    {"question(\"Which\\", kErrNoCommaOrParen, 1},
    {"column(\"shops\",\"name)", kErrNoCommaOrParen, 1},
    {"question(\"a\\\")", kErrNoCommaOrParen, 1},  // \" is a quote inside the string
    // The unclosed string ends with its line: read on, the next line would close it.
    {"question(\"abc\n\")\n", kErrNoCommaOrParen, 1},
    {"alias(\"songs\")", kErrNoCommaOrParen, 1},
    {"language(extended)", kErrNoQuote, 1},
    // The language is one of two words, exactly.
    {"language(\"french\")", kErrBadLanguage, 1},
    {"verb(\"is\")\nlanguage(\"Extended\")\n", kErrBadLanguage, 2},
    {"language(\"extended \")", kErrBadLanguage, 1},
    {"language(\"\")", kErrBadLanguage, 1},
    {"language(\"classic\")\nlanguage(\"extended\t\")\n", kErrBadLanguage, 2},
    {"language(\"extended\"\n", kErrNoCommaOrParen, 1},
};

// A bad line is no fault of the system, so its system_code stays 0.
TEST(FactReaderTest, RejectsTheFirstBadLineWithItsNumberAndError) {
  for (const BadText& c : kBadTexts) {
    SCOPED_TRACE(c.text);
    FactError error = load_text(c.text).error;
    EXPECT_EQ(error.number, c.number);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.system_code, 0);
  }
}

TEST(FactReaderTest, KeepsTheFactsOfEarlierLinesWhenALineFails) {
  Loaded loaded = load_text("question(\"Which\")\nverb(\"is\")\nverb \"are\"\nverb(\"has\")\n");
  EXPECT_EQ(loaded.error.number, kErrUnknownFunctor);
  EXPECT_EQ(loaded.error.line, 3u);
  EXPECT_EQ(loaded.facts, (std::vector<std::string>{"question|Which", "verb|is"}));
}

TEST(FactReaderTest, AcceptsSpacesAroundEverythingAndIgnoresTheRestOfTheLine) {
  Loaded loaded = load_text(
      "   column(  \"shops\"  ,  \"name\"  )   \n"
      "question(\"Which\") question(\"How\")\n"
      "table(\"goods\"))]junk\t(\n"
      "question(\"\")\n"
      "bind(\"goods\",\"shop_id\",\"shops\",\"id\")");
  ASSERT_FALSE(loaded.error);
  EXPECT_EQ(loaded.facts,
            (std::vector<std::string>{"question|Which", "question|", "table|goods",
                                      "column|shops|name", "bind|goods|shop_id|shops|id"}));
}

// Within a kind the text order holds: questions c, a and b come out in the order read, while the
// kinds follow a fixed order of their own.
TEST(FactReaderTest, StoresFactsInTextOrderPerKind) {
  Loaded loaded = load_text(
      "question(\"c\")\nverb(\"is\")\nquestion(\"a\")\ntable(\"t2\")\n"
      "column(\"t2\",\"x\")\ntable(\"t1\")\nquestion(\"b\")\nverb(\"are\")\n"
      "column(\"t1\",\"y\")\nqsign(\"?\")\npreposition(\"in\")\n"
      "alliance(\"or\")\ndefault_column(\"t1\",\"y\")\n");
  ASSERT_FALSE(loaded.error);
  EXPECT_EQ(loaded.facts, (std::vector<std::string>{
                              "question|c", "question|a", "question|b", "preposition|in", "qsign|?",
                              "verb|is", "verb|are", "alliance|or", "table|t2", "table|t1",
                              "column|t2|x", "column|t1|y", "default_column|t1|y"}));
}

// The last language fact decides, so "extended" then "classic" reads as classic; with no language
// fact the language is classic.
TEST(FactReaderTest, ReadsTheLanguageTheLastLanguageFactNamesAndTheAliasesInOrder) {
  const struct {
    const char* text;
    bool extended;
  } cases[] = {
      {"verb(\"is\")\n", false},
      {"language(\"classic\")\n", false},
      {"language(\"extended\")\n", true},
      {"language( \"extended\" ) junk\r\n", true},
      {"language(\"classic\")\nverb(\"is\")\nlanguage(\"extended\")\n", true},
      {"language(\"extended\")\nlanguage(\"classic\")\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    KnowledgeBase kb = support::kb_from_facts(c.text);
    EXPECT_EQ(kb.extended_language(), c.extended);
  }
  // Escaped quotes inside a name read as plain quotes, giving the alias a "b".
  Loaded loaded = load_text(
      "alias(\"songs\",\"track\")\ntable(\"track\")\nalias( \"People\" , \"person\" )\n"
      "alias(\"songs\",\"a \\\"b\\\"\")\nlanguage(\"extended\")\n");
  ASSERT_FALSE(loaded.error);
  EXPECT_EQ(loaded.facts,
            (std::vector<std::string>{"table|track", "language|extended", "alias|songs|track",
                                      "alias|People|person", "alias|songs|a \"b\""}));
}

// Carriage returns anywhere, even inside a name or a functor, must read as if absent. A text
// ending "\n\r\r" holds no further line.
TEST(FactReaderTest, ReadsCarriageReturnsAsIfTheyWereNotThere) {
  Loaded plain = load_text("question(\"In which\")\ncolumn(\"shops\",\"name\")\nverb(\"is\")");
  ASSERT_FALSE(plain.error);
  ASSERT_EQ(plain.facts.size(), 3u);
  const char* with_returns[] = {
      "question(\"In which\")\r\ncolumn(\"shops\",\"name\")\r\nverb(\"is\")\r\n",
      "question(\"In which\")\r\ncolumn(\"shops\",\"name\")\r\nverb(\"is\")",
      "question(\"In which\")\ncolumn(\"shops\",\"name\")\nverb(\"is\")\n\r\r",
      "\rquestion(\"In w\rhich\")\r\r\ncol\rumn(\"shops\"\r,\"name\")\nverb(\"is\")\r",
  };
  for (const char* text : with_returns) {
    SCOPED_TRACE(text);
    Loaded loaded = load_text(text);
    ASSERT_FALSE(loaded.error);
    EXPECT_EQ(loaded.facts, plain.facts);
  }
}

// Empty text has no lines, so there is neither a fact nor an error.
TEST(FactReaderTest, ReadsNothingFromEmptyText) {
  Loaded loaded = load_text("");
  EXPECT_FALSE(loaded.error);
  EXPECT_TRUE(loaded.facts.empty());
}

// The file is read in blocks that grow for long lines; it gives what its
// text gives, good or bad.
TEST(FactReaderTest, AFileReadsAsItsText) {
  // A 300000-byte name makes one line far longer than a read block.
  const std::string phrase(300000, 'w');
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "verb(\"v" + std::to_string(i) + "\")\r\n";
  const std::string texts[] = {
      "",
      "question(\"Which\")",
      many + "question(\"" + phrase + "\")\r\nqsign(\"?\")",
      many + "question(\"" + phrase + "\r\n",
      "table(\"a\")\n" + std::string(100000, '\r') + "\n",
  };
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    Loaded from_text = load_text(text);
    Loaded from_file = load_file(dir.write("varnek.dba", text));
    EXPECT_EQ(from_file.facts, from_text.facts);
    EXPECT_EQ(from_file.error.number, from_text.error.number);
    EXPECT_EQ(from_file.error.line, from_text.error.line);
  }
  // 20000 verbs plus one question and one qsign make 20002 facts. The question is listed first and
  // the qsign second because those kinds come before the verbs.
  Loaded long_lines = load_text(texts[2]);
  ASSERT_FALSE(long_lines.error);
  ASSERT_EQ(long_lines.facts.size(), 20002u);
  EXPECT_EQ(long_lines.facts[0], "question|" + phrase);
  EXPECT_EQ(long_lines.facts[1], "qsign|?");
  EXPECT_EQ(long_lines.facts.back(), "verb|v19999");
  EXPECT_EQ(load_text(texts[3]).error.line, 20001u);
  EXPECT_EQ(load_text(texts[4]).error.line, 2u);
}

// The error number is 7000 plus errno, and the line stays 0 because no line is at fault.
TEST(FactReaderTest, GivesTheSystemErrorWhenTheFileCannotBeRead) {
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const struct {
    std::string path;
    int number;
    int system_code;
  } cases[] = {
      {(dir.path() / "no-such-file.dba").string(), 7002, ENOENT},
      {dir.path().string(), 7021, EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Loaded loaded = load_file(c.path);
    EXPECT_EQ(loaded.error.number, c.number);
    EXPECT_EQ(loaded.error.system_code, c.system_code);
    EXPECT_EQ(loaded.error.line, 0u);
    EXPECT_TRUE(loaded.facts.empty());
  }
}

// The error report names the step that failed: opening the file, reading a
// line from it, or reading the fact on a line.
TEST(FactReaderTest, ConsultRaisesTheErrorAtTheStepThatFailedOnTheFileAndLine) {
  // Each case checks where the error was raised as well as what it was, and how many facts were
  // kept.
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string missing = (dir.path() / "missing.dba").string();
  const std::string folder = dir.path().string();
  const std::string bad = dir.write("bad.dba", "verb(\"is\")\nverb(\"are\")\nverb(is)\n");
  const std::string crlf = dir.write("crlf.dba", "question(\"a\")\r\n\r\n");
  const std::string language =
      dir.write("language.dba", "language(\"classic\")\nlanguage(\"english\")\n");
  const struct {
    std::string path;
    Raised raised;
    std::size_t facts_kept;
  } cases[] = {
      // A file that cannot be read is the fact file's fault, but no line's.
      {missing, {7002, 2201, missing, 0}, 0},
      {folder, {7021, 2202, folder, 0}, 0},
      {bad, {1403, 2203, bad, 3}, 2},
      {crlf, {1407, 2203, crlf, 2}, 1},
      {language, {1410, 2203, language, 2}, 1},
      {dir.write("good.dba", "verb(\"is\")\ntable(\"shops\")"), {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    KnowledgeBase kb;
    EXPECT_EQ(consult(c.path, kb), c.raised);
    EXPECT_EQ(kb.size(), c.facts_kept);
  }
}

// Consulting takes most lines by a faster way than the text reader: it must
// keep the same facts and stop at the same line with the same error, escapes,
// spaces and carriage returns included.
TEST(FactReaderTest, ConsultReadsEveryFileAsTheTextReaderReadsIt) {
  // Escapes, spaces around names and carriage returns are declined by the fact-line reader, so
  // these lines check the hand-over to RNT_ReadTerm.
  std::vector<std::string> texts = {
      "question(\"a\\nb\")\nverb(\"x\\\\y\")\ncolumn(\"t\\\"\",\"c\\q\")\n",
      "   column(  \"shops\"  ,  \"name\"  )   \r\nqsign(\"?\") junk\r\n"
      "bind(\"goods\",\"shop_id\",\"shops\",\"id\")",
      "table(\"a\")\ntable(\"a\")\ncolumn(\"a\",\"a\")\nverb(\"a\")\nquestion(\"\")\n",
      "alias(\"a\",\"t\")\nlanguage(\"extended\")\ntable(\"t\")\nalias(\"b\\n\",\"t\")\r\n"
      "language(\"classic\")\n",
  };
  // A good first line puts each bad line one line further down, and load_text gives the reference
  // line number.
  for (const BadText& c : kBadTexts) texts.push_back(std::string("verb(\"is\")\n") + c.text);
  // Files of several read blocks, whose lines of every sort cross the blocks'
  // ends at varied places, one of them with a bad line far in.
  const char* const kLines[] = {"table(\"t\")\n",
                                "column(\"t\",\"c\")\r\n",
                                "verb(\"x\\\\y\")\n",
                                "qsign(\"?\") junk\n",
                                " bind( \"a\",\"b\" , \"c\",\"d\" )\n",
                                "question(\"q\r\")\n",
                                "default_column(\"a long table name\",\"a long column name\")\n"};
  std::string long_text;
  // Stepping by 5 modulo 7 visits all seven kinds in the order 0,5,3,1,6,4,2, since 5 and 7 share
  // no factor. Neighbouring lines therefore differ in length, and line ends fall at varied
  // offsets.
  for (int i = 0; i < 15000; ++i) long_text += kLines[i * 5 % 7];
  texts.push_back(long_text);
  texts.push_back(long_text);
  texts.back().append("table(\"t\"\n").append(long_text);
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Loaded expected = load_text(text);
    KnowledgeBase kb;
    Raised raised = consult(dir.write("varnek.dba", text), kb);
    EXPECT_EQ(facts_of(kb), expected.facts);
    EXPECT_EQ(raised.number, expected.error.number);
    EXPECT_EQ(raised.fact_line, expected.error.line);
    // An error on a line is always raised at the fact-reading site, whichever of the two readers
    // met it.
    if (expected.error) {
      EXPECT_EQ(raised.pos, 2203);
    }
  }
  EXPECT_EQ(load_text(texts[0]).facts,
            (std::vector<std::string>{"question|a\nb", "verb|x\\y", "column|t\"|c\\q"}));
}

TEST(FactReaderTest, ClosesTheFileOnEveryWayOut) {
  // The count relies on /proc/self/fd, so it works on Linux only. The iterator holds a descriptor
  // of its own while counting, in both counts alike.
  auto open_files = [] {
    auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(begin(entries), end(entries));
  };
  support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string good = dir.write("good.dba", "question(\"a\")\n");
  std::string bad = dir.write("bad.dba", "question(\"a\")\nbogus\n");
  auto before = open_files();
  // Each round takes a good file, a bad line and an unreadable directory, so a descriptor left
  // open on any of the three ways would raise the count.
  for (int i = 0; i < 50; ++i) {
    KnowledgeBase kb;
    ASSERT_EQ(consult(good, kb).number, 0);
    ASSERT_EQ(consult(bad, kb).number, kErrUnknownFunctor);
    ASSERT_EQ(consult(dir.path().string(), kb).number, 7021);
  }
  EXPECT_EQ(open_files(), before);
}

TEST(FactReaderTest, ConsultLoadsTheShippedFactFile) {
  KnowledgeBase kb;
  // VARNEK_SOURCE_DIR is a string macro joined at compile time with the path after it.
  ASSERT_EQ(consult(VARNEK_SOURCE_DIR "/sample/varnek.dba", kb).number, 0);
  EXPECT_EQ(kb.words(FactKind::kQuestion),
            (std::vector<std::string>{"In which", "Which", "How much"}));
  EXPECT_EQ(kb.words(FactKind::kPreposition).size(), 3u);
  EXPECT_EQ(kb.words(FactKind::kQsign), std::vector<std::string>{"?"});
  EXPECT_EQ(kb.words(FactKind::kVerb).size(), 5u);
  EXPECT_EQ(kb.words(FactKind::kAlliance).size(), 3u);
  EXPECT_EQ(kb.tables().size(), 5u);
  ASSERT_EQ(kb.column_facts().size(), 6u);
  EXPECT_EQ(kb.column_facts()[1].table, "shops");
  EXPECT_EQ(kb.column_facts()[1].column, "INN");
  EXPECT_EQ(kb.default_column_facts().size(), 2u);
  ASSERT_EQ(kb.bind_facts().size(), 4u);
  const BindFact second = kb.bind_facts()[1];  // a copy: bind_facts() returns a new vector
  EXPECT_EQ(second.table1 + "." + second.column1 + "=" + second.table2 + "." + second.column2,
            "peoples.id=goods.seller_id");
  // One fact per line: the kinds counted above add up to the total.
  EXPECT_EQ(kb.size(), 32u);
}

}  // namespace
}  // namespace varnek
