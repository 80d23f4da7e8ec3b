#include "console/message_catalogue.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

namespace fs = std::filesystem;
using Outcome = CatalogueLookup::Outcome;

// A name no working directory of a test run holds, so that the bare name is
// never found by accident.
const std::string kName = "catalogue-test-" + std::to_string(getpid()) + ".msg";

// Every layout below has the working directory "work" and the program in "a/b/bin".
MessageCatalogue locate_in(const support::TempDir& root, const std::string& path_list = "") {
  return MessageCatalogue::locate(root.path() / "work", root.path() / "a/b/bin", kName, path_list);
}

void place(const support::TempDir& root, const std::vector<std::string>& dirs) {
  root.make_dir("work");
  root.make_dir("a/b/bin");
  for (const std::string& dir : dirs) root.write(fs::path(dir) / kName, "1001 Text\n");
}

TEST(MessageCatalogueTest, LocatesAtStartUp) {
  struct Case {
    std::vector<std::string> holding;  // directories that hold the catalogue ("." = the root)
    std::string expected;              // the located directory
  };
  static const Case kCases[] = {
      {{"work", "a/b/bin", "a"}, "work"},  // the working directory comes first
      {{"a/b/bin", "a/b"}, "a/b/bin"},     // then the program's directory
      {{"a/b", "a"}, "a/b"},               // then its parent
      {{"a"}, "a"},                        // then its grandparent
      {{"."}, "a/b/bin"},                  // three levels up is too far
      {{}, "a/b/bin"},                     // nowhere: the program's directory
  };
  for (const Case& c : kCases) {
    support::TempDir root;
    place(root, c.holding);
    EXPECT_EQ(locate_in(root).located_dir(), root.path() / c.expected)
        << "holding " << testing::PrintToString(c.holding);
  }
}

TEST(MessageCatalogueTest, DirectoryOfTheNameIsNotTheCatalogue) {
  support::TempDir root;
  place(root, {"a/b"});
  root.make_dir(fs::path("work") / kName);
  root.make_dir(fs::path("a/b/bin") / kName);
  MessageCatalogue catalogue = locate_in(root);
  EXPECT_EQ(catalogue.located_dir(), root.path() / "a/b");
  EXPECT_EQ(catalogue.find(), root.path() / "a/b" / kName);
}

TEST(MessageCatalogueTest, FindsAtReportTime) {
  struct Case {
    std::vector<std::string> at_start;   // holding the catalogue at start-up
    std::vector<std::string> at_report;  // holding it when the report is made
    std::vector<std::string> path;       // PATH entries, relative to the root
    std::string expected;                // directory of the path tried; "" for the bare name
  };
  static const Case kCases[] = {
      {{"work"}, {"work", "a/b/bin", "p"}, {"p"}, "work"},
      {{"a"}, {"a", "a/b/bin"}, {}, "a"},              // located above the program
      {{"work"}, {"a/b/bin", "p"}, {"p"}, "a/b/bin"},  // gone from where it was located
      {{}, {"p2"}, {"p1", "p2"}, "p2"},                // PATH in turn
      {{}, {"p1", "p2"}, {"p1", "p2"}, "p1"},          // the first PATH entry wins
      {{}, {"p1"}, {"", "missing", "", "p1"}, "p1"},   // empty entries are skipped
      {{"work"}, {}, {"p1", "p2"}, ""},                // nowhere: the bare name
  };
  for (const Case& c : kCases) {
    support::TempDir root;
    root.make_dir("p1");
    root.make_dir("p2");
    place(root, c.at_start);
    std::string path_list;
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      if (i > 0) path_list += ':';
      if (!c.path[i].empty()) path_list += (root.path() / c.path[i]).string();
    }
    MessageCatalogue catalogue = locate_in(root, path_list);
    for (const std::string& dir : c.at_start) fs::remove(root.path() / dir / kName);
    for (const std::string& dir : c.at_report) root.write(fs::path(dir) / kName, "1001 Text\n");
    fs::path expected = c.expected.empty() ? fs::path(kName) : root.path() / c.expected / kName;
    EXPECT_EQ(catalogue.find(), expected) << "expected in '" << c.expected << "'";
  }
}

TEST(MessageCatalogueTest, LooksUpTextByNumber) {
  struct Case {
    const char* content;
    int number;
    Outcome outcome;
    const char* text;
  };
  static const Case kCases[] = {
      {"1001 First\n1407 Unknown fact name\n", 1407, Outcome::kText, "Unknown fact name"},
      {"1407 A\r\n1407 B\n", 1407, Outcome::kText, "A"},  // the first line; CR dropped
      {"14070 Longer number\n140 Shorter\n1407\n", 1407, Outcome::kText, ""},
      {"1407 No line end", 1407, Outcome::kText, "No line end"},
      {"1407  Two  blanks \n", 1407, Outcome::kText, " Two  blanks "},
      {"99999999999999991407 Huge\n1407 Fine\n", 1407, Outcome::kText, "Fine"},
      {"x1407 Prefixed\n 1407 Indented\n1407\tTabbed\n", 1407, Outcome::kNoText, ""},
      {"7002 Other number\n", 1407, Outcome::kNoText, ""},
      {"", 1407, Outcome::kNoText, ""},
  };
  for (const Case& c : kCases) {
    support::TempDir root;
    fs::path file = root.write(kName, c.content);
    CatalogueLookup lookup = MessageCatalogue::locate("", root.path(), kName, "").lookup(c.number);
    EXPECT_EQ(lookup.outcome, c.outcome) << c.content;
    EXPECT_EQ(lookup.text, c.text) << c.content;
    EXPECT_EQ(lookup.path, file.string());
  }
}

TEST(MessageCatalogueTest, NotFoundAnywhereCannotBeOpenedUnderItsBareName) {
  support::TempDir root;
  CatalogueLookup lookup = locate_in(root, root.path().string()).lookup(1407);
  EXPECT_EQ(lookup.outcome, Outcome::kCannotOpen);
  EXPECT_EQ(lookup.path, kName);
}

TEST(MessageCatalogueTest, UnreadableFileCannotBeRead) {
  // The process's own memory file opens, but reading its first byte (address 0) fails.
  support::TempDir root;
  fs::create_symlink("/proc/self/mem", root.path() / kName);
  CatalogueLookup lookup = MessageCatalogue::locate("", root.path(), kName, "").lookup(1407);
  EXPECT_EQ(lookup.outcome, Outcome::kCannotRead);
  EXPECT_EQ(lookup.path, (root.path() / kName).string());
}

TEST(MessageCatalogueTest, UnlocatedCatalogueIsTheBareName) {
  EXPECT_EQ(MessageCatalogue(kName).find(), fs::path(kName));
}

TEST(MessageCatalogueTest, InitTakesTheWorkingDirectory) {
  support::TempDir root;
  fs::path before = fs::current_path();
  root.write(fs::path("work") / kName, "1001 Text\n");
  fs::current_path(root.path() / "work");
  MessageCatalogue catalogue = ERR_Init(root.path() / "bin", kName, "");
  fs::current_path(before);
  EXPECT_EQ(catalogue.located_dir(), root.path() / "work");
}

}  // namespace
}  // namespace varnek
