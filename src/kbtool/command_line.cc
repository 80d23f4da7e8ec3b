#include "kbtool/command_line.h"

#include "util/option_value.h"

namespace varnek {
namespace {}  // namespace

bool parse_command_line(std::span<const char* const> args, Options& options, std::string& error) {
  int conninfos = 0;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    error.clear();
    if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        options_ended = true;
      } else if (arg == "--help" || arg == "-h") {
        options.help = true;
      } else if (arg == "--classic") {
        options.classic = true;
      } else if (!take_option_value("--schema", "", args, i, options.schema, error) &&
                 !take_option_value("--vocabulary", "", args, i, options.vocabulary_file, error)) {
        error = "unknown option " + std::string(arg);
      }
      if (!error.empty()) return false;
      continue;
    }
    if (++conninfos > 1) {
      error = "more than one connection string: " + std::string(arg);
      return false;
    }
    options.conninfo = arg;
  }
  if (conninfos == 0 && !options.help) {
    error = "no connection string given";
    return false;
  }
  return true;
}

std::string_view usage_text() {
  return R"(Usage: varnek-kb [--schema NAME] [--vocabulary FILE] [--classic] CONNINFO > varnek.dba

Reads the tables, columns and foreign keys of one schema of a PostgreSQL
database and writes a fact file for varnek to standard output.

  CONNINFO           libpq connection string or URI, for example "dbname=shop"
                     or "postgresql://user@host/shop"; "" uses the PG*
                     environment variables and libpq's defaults
  --schema NAME      the schema to read (default: public)
  --vocabulary FILE  take the question, preposition, qsign, verb and alliance
                     facts from the fact file FILE, in its order, instead of
                     the built-in sample vocabulary
  --classic          leave out the fact language("extended"), so that varnek
                     reads the questions by the classic rules alone
  -h, --help         print this text and exit

The fact file holds, in this order: the vocabulary facts; the fact
language("extended"), unless --classic is given; a table fact per
table of the schema (name order; a partitioned table, not its partitions);
the column facts of each table (column order); a default_column fact per
table (a column of no key: "name", "title", the table's singular + "_name",
a column ending in "_name", "_title" or "_description", a text column;
else "name", else the first text column, else none); a bind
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
