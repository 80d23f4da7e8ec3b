/*
 * Describes the varnek-kb command line once, in kb_syntax, and uses that one description both to
 * parse arguments into Options and to print the usage text. The option and operand callbacks write
 * into the Options passed to kb_syntax, so that object must outlive the returned syntax. Exactly
 * one connection string is required unless --help is given.
 */
#include "kbtool/command_line.h"

#include <memory>
#include <vector>

namespace varnek {

CommandLineSyntax kb_syntax(Options& options) {
  // The operand count is held in a shared counter because take_operand and check are separate
  // lambdas that must see the same count; copies of the syntax share it too. The count starts at 0
  // on each kb_syntax call.
  auto conninfos = std::make_shared<int>(0);
  CommandLineSyntax syntax;
  syntax.options = {
      {"--schema", "", "NAME", "the schema to read (default: " + std::string(kDefaultSchema) + ")",
       [&options](std::string_view value, std::string&) {
         options.schema = value;
         return true;
       }},
      {"--vocabulary", "", "FILE",
       "take the question, preposition, qsign, verb and\n"
       "alliance facts from the fact file FILE, in its order,\n"
       "instead of the built-in sample vocabulary",
       [&options](std::string_view value, std::string&) {
         options.vocabulary_file = value;
         return true;
       }},
      flag_option("--help", "-h", "print this text and exit", options.help),
  };
  syntax.operands = "CONNINFO > varnek.dba";
  syntax.take_operand = [&options, conninfos](std::string_view operand, std::string& error) {
    // A second operand fails here; the count is raised before the test, so any later operand fails
    // the same way.
    if (++*conninfos > 1) {
      error = "more than one connection string: " + std::string(operand);
      return false;
    }
    options.conninfo = operand;
    return true;
  };
  syntax.check = [&options, conninfos](std::string& error) {
    // --help without a connection string passes, so the help can be asked for alone.
    if (*conninfos == 0 && !options.help) {
      error = "no connection string given";
      return false;
    }
    return true;
  };
  return syntax;
}

bool parse_kb_options(std::span<const char* const> args, Options& options, std::string& error) {
  return parse_command_line(kb_syntax(options), args, error);
}

std::string usage_text() {
  // Only the option descriptions are needed, and nothing is parsed, so this local Options receives
  // no writes.
  Options unused;
  CommandLineSyntax syntax = kb_syntax(unused);
  // The CONNINFO entry comes first, followed by the entries help_entries gives for the options.
  std::vector<HelpEntry> entries = {{"CONNINFO",
                                     "libpq connection string or URI, for example\n"
                                     "\"dbname=shop\" or \"postgresql://user@host/shop\"; \"\"\n"
                                     "uses the PG* environment variables and libpq's\n"
                                     "defaults"}};
  for (HelpEntry& entry : help_entries(syntax)) entries.push_back(std::move(entry));
  return usage_line("varnek-kb", syntax) + R"(
Reads the tables, columns and foreign keys of one schema of a PostgreSQL
database and writes a fact file for varnek to standard output.

)" + help_list(entries) +
         R"(
The fact file holds, in this order: the vocabulary facts; a table fact per
table of the schema (name order; a partitioned table, not its partitions);
the column facts of each table (column order); a default_column fact per
table (its column "name", else its first text column, else none); a bind
fact per foreign key of one column, referencing table first; then those
table, column, default_column and bind facts of the built-in sample shop
database that it does not hold yet.

The sample's facts are there because varnek translates thirteen questions
about shops and goods as a self-test at every start, and ends if one does not
translate. They come last and name only the tables shops, goods, peoples,
factorys and supplies, so for a database without tables of those names they
never change the SQL printed for its own tables.

Left out, each with a warning on standard error: a table or column whose
name holds a control byte, with what refers to it (its columns, its foreign
keys); a foreign key over more than one column, or to a table of another
schema; a fact that the file already holds. A name that varnek prints
without double quotes but with an upper-case letter is written with a
warning: PostgreSQL reads it in lower case.
Nothing is written to standard output when reading fails.
)";
}

}  // namespace varnek
