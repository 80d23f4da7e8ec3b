/*
 * Tests ERR_ReportLevel1 and render_report against catalogues written into a temporary directory.
 * Each report must reach the console in a single write, as a blank line, then "PROGRAM ERROR.
 * Module:<module> Pos:<pos>", then the message. Fact-line errors also send a "file:line: text"
 * line to the console's diagnostics.
 */
#include "console/error_report.h"

#include <string>
#include <vector>

#include "console/buffer_console.h"
#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace varnek {
namespace {

// Keeps every write apart, to show that the report is one text.
class WriteLog : public Console {
 public:
  // Each write call becomes its own entry, so a report split over several writes would show up as
  // more than one entry.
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

// An operating-system error with no fact file name gets the generic operating-system text plus the
// error number and its system description, even when the catalogue has its own line for the
// number. Only the case that names varnek.dba uses the 7021 line.
TEST(ErrorReportTest, SystemErrorsSpeakOfTheFactFileOnlyWhenItFailed) {
  support::TempDir root;
  root.write("cat.msg",
             "1407 Fact file: unknown fact name\n7000 Operating system error\n"
             "7021 The fact file varnek.dba is a directory\n");
  MessageCatalogue catalogue = MessageCatalogue::locate("", root.path(), "cat.msg", "");
  const struct {
    RunError error;
    const char* message;
    const char* diagnostics;
  } kCases[] = {
      {RunError(7021, CallSite{"varnek", 1101}, 21), "Operating system error 21 Is a directory",
       ""},
      {RunError(7021, CallSite{"varnek", 2201}, 21, "varnek.dba"),
       "The fact file varnek.dba is a directory", ""},
      {RunError(7005, CallSite{"varnek", 1101}, 5), "Operating system error 5 Input/output error",
       ""},
      {RunError(1407, CallSite{"varnek", 2203}, 0).on_fact_line("varnek.dba", 7),
       "Fact file: unknown fact name", "varnek.dba:7: Fact file: unknown fact name\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    BufferConsole console;
    ERR_ReportLevel1(console, catalogue, c.error);
    EXPECT_EQ(console.output(),
              "\nPROGRAM ERROR. Module:varnek Pos:" + std::to_string(c.error.site().pos) +
                  "\n Message:" + c.message + "\n");
    // Only the case built with on_fact_line expects diagnostics, written as "file:line: text".
    EXPECT_EQ(console.diagnostics(), c.diagnostics);
  }
}

// When no catalogue file exists, the message falls back to the number plus a note naming the
// catalogue that could not be opened.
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
  // A negative position is printed with its sign, as "Pos:-7".
  render_report(out, CallSite{"kb", -7}, "Stack overflow");
  EXPECT_EQ(out, "\nPROGRAM ERROR. Module:kb Pos:-7\n Message:Stack overflow\n");
  // An unchanged data pointer shows the report was appended into the reserved 200 bytes without
  // reallocating.
  EXPECT_EQ(out.data(), buffer);
}

}  // namespace
}  // namespace varnek
