// The program run as a user runs it, with questions from a pipe or a file.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace varnek {
namespace {

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(support::sample_fact_file(), dir_.path() / "varnek.dba");
  }

  support::TempDir dir_;
};

TEST_F(PipeTest, SelfTestIsByteExactAndTheEndOfInputEndsQuietly) {
  support::RunResult result = support::run_varnek(dir_.path(), "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            support::read_file(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/self_test.txt"));
}

TEST_F(PipeTest, TypedQuestionsAreTranslatedUntilOneFails) {
  support::RunResult result =
      support::run_varnek(dir_.path(), "How much shops has good beer?\nquit\nWhich goods?\n");
  EXPECT_EQ(result.status, 0);
  std::string golden =
      support::read_file(std::string(VARNEK_SOURCE_DIR) + "/tests/golden/self_test.txt");
  EXPECT_EQ(result.output,
            golden +
                "\nQuestion : How much shops has good beer?\nSQL query: SELECT count(shops.*) "
                "FROM shops, goods WHERE goods.name = 'beer'  and goods.shop_id = shops.id\n"
                "\nWrite your query: \nQuestion : quit");
}

}  // namespace
}  // namespace varnek
