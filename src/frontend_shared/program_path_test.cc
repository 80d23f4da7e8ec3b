/*
 * Checks program_file against the running test binary, and search_path_variable against a PATH
 * that is first set and then unset.
 */
#include "frontend_shared/program_path.h"

#include <cstdlib>
#include <string>

#include "gtest/gtest.h"

namespace varnek {
namespace {

TEST(ProgramPathTest, NamesTheRunningProgram) {
  std::filesystem::path file = program_file();
  EXPECT_TRUE(file.is_absolute());
  EXPECT_EQ(file.filename(), "varnek_unit_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(program_directory(), file.parent_path());
}

TEST(ProgramPathTest, ReadsPathOrNothing) {
  const char* saved = std::getenv("PATH");
  std::string original = saved != nullptr ? saved : "";
  setenv("PATH", "/one:/two", 1);
  EXPECT_EQ(search_path_variable(), "/one:/two");
  unsetenv("PATH");
  EXPECT_EQ(search_path_variable(), "");
  // Puts PATH back so later tests in the process see it; if it started unset, it stays unset.
  if (saved != nullptr) setenv("PATH", original.c_str(), 1);
}

}  // namespace
}  // namespace varnek
