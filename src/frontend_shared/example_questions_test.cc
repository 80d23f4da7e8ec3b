#include "frontend_shared/example_questions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/held_console.h"
#include "driver/question_translation.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

KnowledgeBase kb_of(const std::string& path) { return support::kb_from_facts(file_text(path)); }

// The library's database as the examples see it: a row of its authors and
// books, and none of the sample's shop tables.
DatabaseOutline library_outline() {
  DatabaseOutline outline;
  outline.name = "library";
  outline.missing = {"shops", "goods", "peoples", "factorys", "supplies"};
  outline.samples["author"] = {
      {{"author_id", true}, {"name"}, {"country"}, {"born", true}, {"mentor_id", true}},
      {"1", "Leo Tolstoy", "Russia", "1828", std::nullopt}};
  outline.samples["book"] = {{{"book_id", true},
                              {"title"},
                              {"publication_year", true},
                              {"price", true},
                              {"pages", true},
                              {"author_id", true},
                              {"publisher_id", true}},
                             {"1", "War and Peace", "1869", "12.50", "1225", "1", "1"}};
  return outline;
}

TEST(ExampleQuestionsTest, MadeFromTheFactFilesOwnTablesInItsLanguage) {
  DatabaseOutline library = library_outline();
  const struct {
    std::string facts;
    const DatabaseOutline* outline;
    std::vector<std::string> examples;
  } kCases[] = {
      // Classic: the sample's own questions, then a join along its first bind.
      {file_text("sample/varnek.dba"),
       nullptr,
       {"Which shops has good beer?", "How much shops has good beer?", "Which shops has goods?"}},
      {file_text("tests/golden/library.dba"), nullptr, {"Which authors has books?"}},
      // Extended, without a database: a join, a key, a count per group,
      // sorted titles, a count.
      {file_text("tests/postgres/extended/varnek.dba"),
       nullptr,
       {"Which authors have books?", "Which books with book id 1?", "How many books per author?",
        "What are the titles of books sorted by title?", "How many books?"}},
      // With the database's rows, values (one that holds "and" is quoted)
      // and columns of numbers, a price before a year.
      {file_text("tests/postgres/extended/varnek.dba"),
       &library,
       {"Which books have author Leo Tolstoy?", "Which books with title 'War and Peace'?",
        "How many books per author?", "What is the average price of books?",
        "What are the titles of books sorted by price descending?"}},
      // Without binds, a default column or a question sign: a count and rows.
      {"language(\"extended\")\ntable(\"note\")\ncolumn(\"note\",\"body\")\n",
       nullptr,
       {"How many notes", "Which notes"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.examples.front());
    EXPECT_EQ(example_questions(support::kb_from_facts(c.facts), c.outline), c.examples);
  }
}

// Every example translates, fits on a typed line and asks nothing of the
// tables the database lacks.
TEST(ExampleQuestionsTest, EveryExampleTranslatesOnTablesTheDatabaseHas) {
  KnowledgeBase kb = kb_of("sample/varnek.dba");
  DatabaseOutline outline;
  outline.missing = {"shops"};
  outline.samples["goods"] = {{{"name"}, {"vendor"}, {"price", true}}, {"baltika", "x", "3"}};
  std::vector<std::string> examples = example_questions(kb, &outline);
  EXPECT_EQ(examples, std::vector<std::string>{"Which peoples has good baltika?"});
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    QuestionWork work;
    HeldConsole messages(1 << 16);
    std::string sql;
    EXPECT_EQ(translate_question(kb, messages, work, example, sql), QuestionOutcome::kStatement);
    EXPECT_LE(example.size(), 79u);
    EXPECT_EQ(sql.find("shops"), std::string::npos) << sql;
  }
}

// A value too long for a typed line, or holding a line break, is never
// asked; the examples do without it.
TEST(ExampleQuestionsTest, LeavesOutValuesThatCannotBeTyped) {
  KnowledgeBase kb = kb_of("tests/postgres/extended/varnek.dba");
  for (std::string value : {std::string(60, 'x'), std::string("War\nPeace")}) {
    DatabaseOutline outline = library_outline();
    outline.samples["book"].row[1] = value;
    outline.samples["author"].row[1] = value;
    for (const std::string& example : example_questions(kb, &outline)) {
      EXPECT_EQ(example.find(value), std::string::npos) << example;
      EXPECT_LE(example.size(), 79u);
    }
  }
}

}  // namespace
}  // namespace varnek
