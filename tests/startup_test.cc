// Start-up failures of the program as a user meets them: the report on the
// console and the exit status.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace varnek {
namespace {

TEST(StartupTest, NoFactFileReportsError7002WithItsCataloguedMessage) {
  support::TempDir dir;
  support::RunResult result = support::run_varnek(dir.path(), "");
  // The exit status is the error number modulo 256: 7002 − 27 × 256 = 90.
  EXPECT_EQ(result.status, 90);
  EXPECT_EQ(result.output,
            "\nPROGRAM ERROR. Module:varnek Pos:2201\n"
            " Message:The fact file varnek.dba was not found in the working directory\n");
  // With no fact file there is no line to name, so standard error stays empty.
  EXPECT_EQ(result.errors, "");
}

TEST(StartupTest, AMisspeltFactNameStopsBeforeTheSelfTestAndItsLineIsNamed) {
  support::TempDir dir;
  // The second line holds the misspelt name, which is why the error stream below names
  // varnek.dba:2.
  dir.write("varnek.dba", "question(\"Which\")\nquestoin(\"How\")\n");
  support::RunResult result = support::run_varnek(dir.path(), "Which shops has good beer?\n");
  // 1407 modulo 256 is 127, the same number the catalogue-less run below shows in its message.
  EXPECT_EQ(result.status, 127);
  EXPECT_EQ(result.output,
            "\nPROGRAM ERROR. Module:varnek Pos:2203\n Message:Fact file: unknown fact name\n");
  EXPECT_EQ(result.errors, "varnek.dba:2: Fact file: unknown fact name\n");
}

TEST(StartupTest, ALanguageOtherThanTheTwoStopsBeforeTheSelfTestAndItsLineIsNamed) {
  support::TempDir dir;
  dir.write("varnek.dba", "question(\"Which\")\nlanguage(\"classic\")\nlanguage(\"english\")\n");
  support::RunResult result = support::run_varnek(dir.path(), "Which shops has good beer?\n");
  EXPECT_EQ(result.status, 1410 % 256);
  const std::string message = "Fact file: the language must be \"classic\" or \"extended\"";
  EXPECT_EQ(result.output, "\nPROGRAM ERROR. Module:varnek Pos:2203\n Message:" + message + "\n");
  EXPECT_EQ(result.errors, "varnek.dba:3: " + message + "\n");
}

TEST(StartupTest, WithoutAnyCatalogueTheMessageNamesTheMissingFile) {
  support::TempDir dir;
  dir.write("varnek.dba", "questoin(\"How\")\n");
  // The copy sits in a fresh directory with no catalogue beside it.
  std::filesystem::path lone = dir.make_dir("bin") / "varnek";
  std::filesystem::copy_file(VARNEK_BINARY, lone);
  // Sets read, write and execute rights for the owner, so that execve can start the copy.
  std::filesystem::permissions(lone, std::filesystem::perms::owner_all);
  // The environment holds only a PATH that names a missing directory.
  support::RunResult result = support::run_program(lone, dir.path(), "", {"PATH=/nonexistent"});
  EXPECT_EQ(result.status, 127);
  EXPECT_EQ(result.output,
            "\nPROGRAM ERROR. Module:varnek Pos:2203\n"
            " Message:1407 (varnek.msg can not be opened)\n");
  EXPECT_EQ(result.errors, "varnek.dba:1: 1407 (varnek.msg can not be opened)\n");
}

}  // namespace
}  // namespace varnek
