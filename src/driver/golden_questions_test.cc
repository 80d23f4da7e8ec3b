// Questions and the exact transcript block each gives when asked alone, over
// the shipped sample fact file and a richer one: the whole table lives in
// tests/golden/questions.txt, and this one test reads it.
//
// The file, line by line:
//   # ...             a comment
//   facts <path>      the fact file (relative to the source tree) of the rows below
//   question <text>   a question, asked on a fresh console: everything after
//                     "question " is the question, blanks included
//   |<line>           the transcript block the question gives, one line of it
//                     per "|" line (the bytes after "|"), joined by line feeds
// Blank lines separate rows and mean nothing.
//
// To regenerate the blocks after a deliberate change of output (or to fill in
// the block of a newly added question line), run the test with
// VARNEK_GOLDEN_REWRITE=1:
//   VARNEK_GOLDEN_REWRITE=1 build/varnek_unit_tests --gtest_filter='GoldenQuestionsTest.*'
// It writes the file back with the blocks the program gives now, keeping every
// other line; review the change with `git diff tests/golden/questions.txt`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"

namespace varnek {
namespace {

const std::string kGoldenFile = std::string(VARNEK_SOURCE_DIR) + "/tests/golden/questions.txt";

std::vector<std::string> lines_of_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The block as "|" lines: split at every line feed.
std::vector<std::string> block_lines(std::string_view block) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    std::size_t feed = block.find('\n', start);
    lines.push_back(std::string("|").append(block.substr(start, feed - start)));
    if (feed == std::string_view::npos) return lines;
    start = feed + 1;
  }
}

// The fact files named in the table, each loaded once.
class KnowledgeBases {
 public:
  const KnowledgeBase& of(const std::string& path) {
    auto [at, added] = loaded_.try_emplace(path);
    if (added) RNT_Consult(fact_type(), std::string(VARNEK_SOURCE_DIR) + "/" + path, at->second);
    return at->second;
  }

 private:
  std::map<std::string, KnowledgeBase> loaded_;
};

std::string transcript(const KnowledgeBase& kb, const std::string& question) {
  BufferConsole console;
  translate_and_print(kb, console, question);
  return console.output();
}

struct Row {
  std::size_t line;  // of the question, 1-based
  const KnowledgeBase* kb;
  std::string question;
  std::vector<std::string> block;  // the "|" lines, as in the file
};

// The rows of the table, and the table's lines with every block left out.
void parse(const std::vector<std::string>& lines, KnowledgeBases& kbs, std::vector<Row>& rows,
           std::vector<std::string>& skeleton) {
  const KnowledgeBase* kb = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("|")) {
      ASSERT_FALSE(rows.empty()) << "line " << i + 1 << ": a block line before any question";
      rows.back().block.push_back(line);
      continue;
    }
    skeleton.push_back(line);
    if (line.starts_with("facts ")) {
      kb = &kbs.of(line.substr(6));
    } else if (line.starts_with("question ")) {
      ASSERT_NE(kb, nullptr) << "line " << i + 1 << ": a question before any facts line";
      rows.push_back(Row{i + 1, kb, line.substr(9), {}});
    } else {
      ASSERT_TRUE(line.empty() || line.starts_with("#")) << "line " << i + 1 << ": " << line;
    }
  }
}

void rewrite(const std::vector<std::string>& skeleton, const std::vector<Row>& rows) {
  std::ofstream out(kGoldenFile, std::ios::binary | std::ios::trunc);
  std::size_t row = 0;
  for (const std::string& line : skeleton) {
    out << line << '\n';
    if (!line.starts_with("question ")) continue;
    for (const std::string& block_line :
         block_lines(transcript(*rows[row].kb, rows[row].question))) {
      out << block_line << '\n';
    }
    ++row;
  }
  ASSERT_TRUE(out.good()) << "cannot write " << kGoldenFile;
}

TEST(GoldenQuestionsTest, EveryQuestionGivesItsTranscriptBlock) {
  KnowledgeBases kbs;
  std::vector<Row> rows;
  std::vector<std::string> skeleton;
  parse(lines_of_file(kGoldenFile), kbs, rows, skeleton);
  ASSERT_GE(rows.size(), 200u) << "the table is missing or cut short: " << kGoldenFile;
  if (std::getenv("VARNEK_GOLDEN_REWRITE") != nullptr) {
    rewrite(skeleton, rows);
    GTEST_SKIP() << "rewrote " << kGoldenFile << "; review it with git diff";
  }
  for (const Row& row : rows) {
    EXPECT_EQ(block_lines(transcript(*row.kb, row.question)), row.block)
        << "questions.txt line " << row.line << ": " << row.question;
  }
}

}  // namespace
}  // namespace varnek
