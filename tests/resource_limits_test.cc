// The program at the end of its resources: memory exhaustion while loading and
// while answering, under a lowered address-space limit, and a question whose
// search recurses past the end of the stack. Each ends in its error report and
// exit status, never in a crash.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/message_catalogue.h"
#include "driver/dialogue.h"
#include "frontend_shared/stack_guard.h"
#include "support/program_output.h"
#include "support/run_binary.h"

namespace varnek {
namespace {

// Far more than the program needs to start and to load a few megabytes, far
// less than the answers below would take.
constexpr rlim_t kAddressSpace = 192 << 20;

void limit_address_space() {
  struct rlimit limit = {kAddressSpace, kAddressSpace};
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
}

class MemoryLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
    ASSERT_TRUE(dir_.ok());
  }

  support::RunResult run_limited(const std::string& input) {
    return support::run_varnek(dir_.path(), input, {}, limit_address_space);
  }

  support::TempDir dir_;
};

TEST_F(MemoryLimitTest, ALineLongerThanMemoryEndsLoadingWithError1002) {
  // A sparse file of a gigabyte: one line of NUL bytes after the start of a fact.
  std::string path = dir_.write("varnek.dba", "question(\"").string();
  ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);
  support::RunResult result = run_limited("");
  EXPECT_EQ(result.status, 1002 % 256);
  EXPECT_EQ(result.output,
            "\nPROGRAM ERROR. Module:varnek Pos:2202\n"
            " Message:Not enough memory for the knowledge base\n");
}

TEST_F(MemoryLimitTest, AnAnswerLargerThanMemoryEndsWithError1001) {
  // Each condition of the question is written with the 32-megabyte default
  // column: the statement of its nine conditions alone is larger than the
  // limit, whatever else the process maps or however the text is built.
  dir_.write("varnek.dba", support::read_file(support::sample_fact_file()) +
                               "table(\"bigs\")\ndefault_column(\"bigs\",\"" +
                               std::string(32 << 20, 'c') +
                               "\")\nbind(\"bigs\",\"shop_id\",\"shops\",\"id\")\n");
  support::RunResult result =
      run_limited("Which shops has big a and b and c and d and e and f and g and h and i?\n");
  EXPECT_EQ(result.status, 1001 % 256);
  EXPECT_EQ(support::sql_lines(result.output).size(), 13u) << "the self-test ran in full";
  std::string report = support::final_report(result.output);
  EXPECT_TRUE(report.starts_with("\nPROGRAM ERROR. Module:varnek Pos:")) << report;
  EXPECT_TRUE(report.ends_with("\n Message:Not enough memory for the question being processed\n"))
      << report;
}

// Passes on to the standard error stream only the error report (one text), not
// the echo of a question of megabytes.
class ReportConsole : public Console {
 public:
  void write(std::string_view text) override {
    if (text.starts_with("\nPROGRAM ERROR. ")) std::fwrite(text.data(), 1, text.size(), stderr);
  }
  bool read_line(std::string&) override { return false; }
};

TEST(StackLimitTest, AQuestionThatRecursesPastTheStackEndsWithError1010) {
  const KnowledgeBase kb = support::sample_kb();
  std::string question = "Which shops has good a";
  for (int i = 0; i < 300000; ++i) question += " and a";
  question += "?";
  MessageCatalogue catalogue =
      MessageCatalogue::locate("", VARNEK_SOURCE_DIR "/data", VARNEK_CATALOGUE_NAME, "");
  auto ask = [&] {
    ReportConsole console;
    return run_with_stack_guard(console, catalogue,
                                [&](Console& c) { varnek::translate_and_print(kb, c, question); });
  };
  EXPECT_EXIT(std::_Exit(ask()), testing::ExitedWithCode(1010 % 256),
              "^\nPROGRAM ERROR\\. Module:varnek Pos:[0-9]+\n"
              " Message:Stack overflow: the search went too deep\n$");
}

}  // namespace
}  // namespace varnek
