#include "console/error_report.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// Keeps every write apart, to show that the report is one text.
class WriteLog : public Console {
 public:
  void write(std::string_view text) override { writes.emplace_back(text); }
  bool read_line(std::string&) override { return false; }
  std::vector<std::string> writes;
};

TEST(ErrorReportTest, WritesTheReportAsOneText) {
  support::TempDir root;
  root.write("cat.msg", "1407 Fact file: unknown fact name\n");
  MessageCatalogue catalogue = MessageCatalogue::locate("", root.path(), "cat.msg", "");
  WriteLog console;
  ERR_ReportLevel1(console, catalogue, RunError(1407, CallSite{"varnek", 12}, 0));
  ASSERT_EQ(console.writes.size(), 1u);
  EXPECT_EQ(console.writes[0],
            "\nPROGRAM ERROR. Module:varnek Pos:12\n Message:Fact file: unknown fact name\n");
}

TEST(ErrorReportTest, CatalogueMissingEverywhere) {
  support::TempDir root;
  MessageCatalogue catalogue = MessageCatalogue::locate("", root.path(), "nowhere-cat.msg", "");
  WriteLog console;
  ERR_ReportLevel1(console, catalogue, RunError(1407, CallSite{"varnek", 3}, 0));
  ASSERT_EQ(console.writes.size(), 1u);
  EXPECT_EQ(console.writes[0],
            "\nPROGRAM ERROR. Module:varnek Pos:3\n"
            " Message:1407 (nowhere-cat.msg can not be opened)\n");
}

TEST(ErrorReportTest, RendersWithoutAllocatingIntoReservedText) {
  std::string out;
  out.reserve(200);
  const char* buffer = out.data();
  render_report(out, CallSite{"kb", -7}, "Stack overflow");
  EXPECT_EQ(out, "\nPROGRAM ERROR. Module:kb Pos:-7\n Message:Stack overflow\n");
  EXPECT_EQ(out.data(), buffer);
}

}  // namespace
}  // namespace varnek
