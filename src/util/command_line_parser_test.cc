/*
 * Tests parse_command_line, usage_line, help_entries and help_list against one small syntax built
 * by test_syntax, whose callbacks record what they receive in a Read. Each table-driven case
 * builds a fresh Read and syntax, parses the row's arguments, and compares the Read or the error
 * text with the row. One test shows that the check callback runs only after every argument has
 * been taken. Another shows how the usage line wraps past 79 columns and how help entries line up.
 */
#include "util/command_line_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// What the test syntax below reads, written out so that a row can name it.
struct Read {
  std::string name;      // --name / -n VALUE
  std::string level;     // --level VALUE; "bad" is refused
  bool quiet = false;    // --quiet / -q
  std::string operands;  // each operand followed by '|'
  // The defaulted comparison covers all four fields, so a case fails if any field is set that the
  // row does not expect.
  bool operator==(const Read&) const = default;
};

// The lambdas capture `read` by reference, so `read` must outlive every use of the returned
// syntax. With `operands` false, take_operand stays unset, and the refusal rows show that any
// operand is then an "unexpected argument".
CommandLineSyntax test_syntax(Read& read, bool operands) {
  CommandLineSyntax syntax;
  syntax.options = {
      {"--name", "-n", "NAME", "the name",
       [&read](std::string_view value, std::string&) {
         read.name = value;
         return true;
       }},
      {"--level", "", "LEVEL", "how high",
       [&read](std::string_view value, std::string& error) {
         // The text put in `error` is passed on as is: the refusal rows expect "--level cannot be
         // bad" exactly. The row {"--level=bad", "--bogus"} shows that parsing stops at this first
         // failure.
         if (value == "bad") {
           error = "--level cannot be bad";
           return false;
         }
         read.level = value;
         return true;
       }},
      flag_option("--quiet", "-q", "say less", read.quiet),
  };
  if (operands) {
    syntax.operands = "FILE...";
    syntax.take_operand = [&read](std::string_view operand, std::string&) {
      // The '|' after each operand keeps order and boundaries visible: operands "f1" and "f2" give
      // "f1|f2|".
      read.operands += std::string(operand) + "|";
      return true;
    };
  }
  return syntax;
}

// These rows show several rules. Only the first '=' splits ("--name=a=b" gives "a=b"). The
// argument after a spaced option is its value even when it looks like an option, so quiet stays
// false. A repeated option keeps its last value. A lone "-" is an operand, and operands may sit
// between options. After "--", everything is an operand, including a second "--".
TEST(CommandLineParserTest, ReadsEachFormOfAnArgument) {
  const struct {
    std::vector<const char*> args;
    Read expected;
  } kCases[] = {
      {{}, {}},
      {{"--name", "x"}, {"x", "", false, ""}},
      {{"--name=x"}, {"x", "", false, ""}},
      {{"--name="}, {"", "", false, ""}},
      {{"--name=a=b"}, {"a=b", "", false, ""}},
      {{"-n", "x"}, {"x", "", false, ""}},
      {{"--name", "--quiet"}, {"--quiet", "", false, ""}},
      {{"-n", "-"}, {"-", "", false, ""}},
      {{"--name", "a", "--name", "b"}, {"b", "", false, ""}},
      {{"--quiet", "--level", "3"}, {"", "3", true, ""}},
      {{"-q", "f1", "--level=2", "f2"}, {"", "2", true, "f1|f2|"}},
      {{"-"}, {"", "", false, "-|"}},
      {{"--", "--quiet", "-n", "--"}, {"", "", false, "--quiet|-n|--|"}},
      {{"f", "--", "-q"}, {"", "", false, "f|-q|"}},
  };
  for (const auto& c : kCases) {
    std::string shown;
    // The arguments joined with spaces, e.g. "-n x ", label a failing row in the trace.
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    Read read;
    std::string error;
    EXPECT_TRUE(parse_command_line(test_syntax(read, true), c.args, error)) << error;
    EXPECT_EQ(read, c.expected);
  }
}

// These rows show that neither a prefix ("--nam") nor a longer name ("--names=x") matches an
// option. A short form takes neither "=" nor an attached value, and a flag refuses "=value". An
// unknown option is named in full, value included.
TEST(CommandLineParserTest, RefusesWhatItCannotUse) {
  const struct {
    std::vector<const char*> args;
    bool operands;
    const char* error;
  } kCases[] = {
      {{"--name"}, true, "option --name needs a value"},
      {{"-n"}, true, "option -n needs a value"},
      {{"--quiet", "--level"}, true, "option --level needs a value"},
      {{"--quiet=yes"}, true, "option --quiet takes no value"},
      {{"--names=x"}, true, "unknown option --names=x"},
      {{"--nam", "x"}, true, "unknown option --nam"},
      {{"-n=x"}, true, "unknown option -n=x"},
      {{"-nx"}, true, "unknown option -nx"},
      {{"-x"}, true, "unknown option -x"},
      {{"--level", "bad"}, true, "--level cannot be bad"},
      {{"--level=bad", "--bogus"}, true, "--level cannot be bad"},
      {{"file"}, false, "unexpected argument file"},
      {{"-"}, false, "unexpected argument -"},
      {{"--", "-q"}, false, "unexpected argument -q"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    Read read;
    std::string error;
    EXPECT_FALSE(parse_command_line(test_syntax(read, c.operands), c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineParserTest, TheCheckSeesEveryArgumentFirst) {
  Read read;
  CommandLineSyntax syntax = test_syntax(read, true);
  syntax.check = [&read](std::string& error) {
    if (!read.operands.empty()) return true;
    error = "no file given";
    return false;
  };
  std::string error;
  const char* none[] = {"-q"};
  EXPECT_FALSE(parse_command_line(syntax, none, error));
  EXPECT_EQ(error, "no file given");
  const char* one[] = {"-q", "f"};
  EXPECT_TRUE(parse_command_line(syntax, one, error)) << error;
  // The same `error` held "no file given" from the call before, so success leaves it empty again.
  EXPECT_EQ(error, "");
}

// The flag --quiet has no value and does not appear in the usage line; only the valued options and
// the operands do.
TEST(CommandLineParserTest, UsageLineAndHelpListComeFromTheTable) {
  Read read;
  CommandLineSyntax syntax = test_syntax(read, true);
  // options[1] is --level. The newline in its help becomes a second help line aligned under the
  // first.
  syntax.options[1].help = "how high\nit goes";
  EXPECT_EQ(usage_line("prog", syntax), "Usage: prog [--name NAME] [--level LEVEL] FILE...\n");
  EXPECT_EQ(usage_line("prog", test_syntax(read, false)),
            "Usage: prog [--name NAME] [--level LEVEL]\n");
  // A part that would take a line past 79 columns goes on a line of its own,
  // under the first part; the first part is never alone.
  const std::string name40(40, 'p'), name70(70, 'p');
  // The first line is 7 + 40 = 47 columns, plus 14 for "[--name NAME]" and 16 for "[--level
  // LEVEL]", giving 77. " FILE..." would reach 85, past 79, so it wraps under an indent of 47
  // blanks.
  EXPECT_EQ(usage_line(name40, syntax), "Usage: " + name40 + " [--name NAME] [--level LEVEL]\n" +
                                            std::string(47, ' ') + " FILE...\n");
  EXPECT_EQ(usage_line(name70, syntax), "Usage: " + name70 + " [--name NAME]\n" +
                                            std::string(77, ' ') + " [--level LEVEL]\n" +
                                            std::string(77, ' ') + " FILE...\n");
  // The help column starts at 21, set by the widest left part: "--level LEVEL", indented 6, plus
  // two blanks. An option without a short form gets blanks where "-n, " would go.
  std::vector<HelpEntry> entries = {{"FILE", "a file"}};
  for (HelpEntry& entry : help_entries(syntax)) entries.push_back(entry);
  EXPECT_EQ(help_list(entries),
            "  FILE               a file\n"
            "  -n, --name NAME    the name\n"
            "      --level LEVEL  how high\n"
            "                     it goes\n"
            "  -q, --quiet        say less\n");
}

}  // namespace
}  // namespace varnek
