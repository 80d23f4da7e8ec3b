// Hostile input to the program: fact files with NUL bytes, invalid UTF-8, huge
// lines and a million facts, fact files that cannot be read, and garbage typed
// at the prompt. Each ends with a clear outcome: the answers, or the report of
// one numbered error and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "support/program_output.h"
#include "support/run_binary.h"

namespace varnek {
namespace {

using namespace std::string_literals;

// Closing text of the self-test; finding it shows that the self-test ran to its end.
const std::string kSelfTestEnd = "\nSuccssefully comleted!\n";
// The self-test translates this many questions, each giving one SQL line before any typed
// question.
constexpr std::size_t kSelfTestQuestions = 13;

std::string shipped_facts() { return support::read_file(support::sample_fact_file()); }

// Builds the exact error report: report(2203, "x") gives "\nPROGRAM ERROR. Module:varnek
// Pos:2203\n Message:x\n".
std::string report(int pos, const std::string& message) {
  return "\nPROGRAM ERROR. Module:varnek Pos:" + std::to_string(pos) + "\n Message:" + message +
         "\n";
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  support::RunResult run(const std::string& facts, const std::string& input) {
    dir_.write("varnek.dba", facts);
    return support::run_varnek(dir_.path(), input);
  }

  support::TempDir dir_;
};

TEST_F(HostileInputTest, OddBytesInTheFactFileAreOrdinaryBytes) {
  // 8 << 20 is 8388608 bytes, all on one line.
  const std::string megabytes(8 << 20, 'x');
  // The s suffix keeps the embedded NUL bytes; a plain literal would end the std::string at its
  // first NUL.
  const struct {
    const char* name;
    std::string facts;
    std::string input;
    std::string last_sql;
  } kCases[] = {
      {"NUL inside strings and after a fact",
       shipped_facts() + "verb(\"\0\")\0 after the fact\ntable(\"sh\0ps\")\n"s,
       "How much shops has good beer?\n",
       "SELECT count(DISTINCT shops.*) FROM shops, goods WHERE goods.name = 'beer'  and "
       "goods.shop_id = shops.id"},
      {"invalid UTF-8 as names",
       shipped_facts() + "table(\"\xff\")\ndefault_column(\"\xff\",\"\xc3\x28\xfe\")\n"
                         "bind(\"\xff\",\"shop_id\",\"shops\",\"id\")\n",
       "Which shops has \xff x?\n",
       "SELECT DISTINCT shops.* FROM shops, \"\xff\" WHERE \"\xff\".\"\xc3\x28\xfe\" = 'x'  and "
       "\"\xff\".shop_id = shops.id"},
      {"a line of eight megabytes", shipped_facts() + "column(\"goods\",\"" + megabytes + "\")\n",
       "Which shops has good beer?\n",
       "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'  and goods.shop_id = "
       "shops.id"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    support::RunResult result = run(c.facts, c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find(kSelfTestEnd), std::string::npos);
    std::vector<std::string> sql = support::sql_lines(result.output);
    // Thirteen self-test lines plus the one typed question. The last SQL line shows how the added
    // facts were read.
    ASSERT_EQ(sql.size(), kSelfTestQuestions + 1);
    EXPECT_EQ(sql.back(), c.last_sql);
  }
}

TEST_F(HostileInputTest, BadFactLinesStopTheProgramBeforeTheDialogue) {
  // Each exit status is the low byte of the error number: 1407 % 256 is 127, 1409 % 256 is 129 and
  // 1410 % 256 is 130. The report shows position 2203 for all of them.
  const std::string unknown_fact = report(2203, "Fact file: unknown fact name");
  const struct {
    const char* name;
    std::string facts;
    int status;
    std::string output;
  } kCases[] = {
      {"NUL before a fact name", shipped_facts() + "\0question(\"Which\")\n"s, 1407 % 256,
       unknown_fact},
      {"invalid UTF-8 in a fact name", "qu\xe9stion(\"Which\")\n" + shipped_facts(), 1407 % 256,
       unknown_fact},
      {"a string of eight megabytes not closed",
       shipped_facts() + "question(\"" + std::string(8 << 20, 'w') + "\n", 1409 % 256,
       report(2203, "Fact file: a comma or a right parenthesis is missing")},
      {"a language of terminal escapes", shipped_facts() + "language(\"\x1b[2Jextended\")\n",
       1410 % 256, report(2203, "Fact file: the language must be \"classic\" or \"extended\"")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The output equals the report alone, so no self-test text is written before the fact file is
    // refused.
    support::RunResult result = run(c.facts, "Which shops has good beer?\n");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.output, c.output);
  }
}

TEST_F(HostileInputTest, AMillionFactsWithABadLastLineReportTheErrorOfThatLine) {
  std::string facts;
  facts.reserve(20 << 20);
  // Each fact is at most 16 bytes, as verb("v999999") plus its newline, so the million lines stay
  // within the 20 MiB reserved.
  for (int i = 0; i < 1000000; ++i) facts += "verb(\"v" + std::to_string(i) + "\")\n";
  // The last line has no parentheses, and the expected report is that line's error.
  facts += "verb \"last\"\n";
  support::RunResult result = run(facts, "");
  EXPECT_EQ(result.status, 1407 % 256);
  EXPECT_EQ(result.output, report(2203, "Fact file: unknown fact name"));
}

TEST_F(HostileInputTest, AFactFileThatIsADirectoryIsReported) {
  // A directory named varnek.dba gives error 7021, so status 7021 % 256 = 109, reported from
  // position 2202.
  dir_.make_dir("varnek.dba");
  support::RunResult result = support::run_varnek(dir_.path(), "");
  EXPECT_EQ(result.status, 7021 % 256);
  EXPECT_EQ(result.output, report(2202, "The fact file varnek.dba is a directory"));
}

TEST_F(HostileInputTest, AFactFileThatMayNotBeReadIsReported) {
  dir_.write("varnek.dba", shipped_facts());
  ASSERT_EQ(chmod((dir_.path() / "varnek.dba").c_str(), 0), 0);
  // The administrator reads any file, so as root the program runs as nobody;
  // the directory lets anybody in, so only the file's mode stands in the way.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  // The lambda ends its process with 125 when it cannot switch user, and that status turns the
  // test into a skip. setgid comes before setuid, because a process that has dropped root can no
  // longer change its group.
  constexpr int kCannotChangeUser = 125;
  auto as_nobody = [] {
    if (geteuid() != 0) return;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(kCannotChangeUser);
  };
  support::RunResult result = support::run_varnek(dir_.path(), "", {}, as_nobody);
  if (result.status == kCannotChangeUser) {
    GTEST_SKIP() << "running as root and unable to become nobody, who could not read the file";
  }
  // 7013 % 256 is 101; the report comes from position 2201.
  EXPECT_EQ(result.status, 7013 % 256);
  EXPECT_EQ(result.output,
            report(2201, "The fact file varnek.dba can not be opened: permission denied"));
}

TEST_F(HostileInputTest, GarbageTypedAtThePromptEndsTheDialogueQuietly) {
  // Fixed seeds make each 16384-byte block the same on every run. Each byte is the low eight bits
  // of one mt19937 draw, so NUL bytes and line ends are included.
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string garbage(16384, '\0');
    for (char& byte : garbage) byte = static_cast<char>(random() & 0xFF);
    support::RunResult result = run(shipped_facts(), garbage);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find(kSelfTestEnd), std::string::npos);
    // An empty final report means the garbage ended the dialogue without any error report.
    EXPECT_EQ(support::final_report(result.output), "");
  }
}

// Every byte from the blank up, typed as the value of a question: each is a
// token of its own or a word, and comes out between the quotes unchanged.
TEST_F(HostileInputTest, EveryPrintableAndHighByteTypedAsAValueIsTranslated) {
  std::string input;
  // Bytes 0x20 to 0xFF make 224 (0xE0) questions, one per line.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    input += "Which shops has good "s + static_cast<char>(byte) + "?\n";
  }
  support::RunResult result = run(shipped_facts(), input);
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> sql = support::sql_lines(result.output);
  ASSERT_EQ(sql.size(), kSelfTestQuestions + 0xE0);
  const std::string head = "SELECT DISTINCT shops.* FROM shops, goods WHERE ";
  const std::string join = "goods.shop_id = shops.id";
  EXPECT_EQ(sql[kSelfTestQuestions], head + join) << "a blank leaves no value";
  for (int byte = 0x21; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    // Each byte's question follows the self-test in order: byte 0x21 is at index 13 + 1 = 14, and
    // byte 0xFF is at 13 + 223 = 236.
    const std::string& line = sql[kSelfTestQuestions + byte - 0x20];
    if (byte == '\'') {
      // SQL doubles a single quote inside a literal, so the value ' gives four quotes in all.
      EXPECT_EQ(line, head + "goods.name = ''''  and " + join) << "a quote in a value is doubled";
    } else {
      EXPECT_EQ(line, head + "goods.name = '" + static_cast<char>(byte) + "'  and " + join);
    }
  }
}

}  // namespace
}  // namespace varnek
