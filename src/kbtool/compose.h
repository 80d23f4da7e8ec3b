#pragma once

#include <string>
#include <vector>

#include "kb/term.h"
#include "kbtool/schema.h"

namespace varnek {

/// The fact file made for a database, and what the user should know about it.
struct ComposedFacts {
  std::string text;                   // the whole fact file, one fact per line
  std::vector<std::string> warnings;  // one sentence each, in the order met
};

/// Writes the fact file for `schema`, in this order:
/// 1. `vocabulary`, as given;
/// 2. a table fact per table of the schema, in the schema's order;
/// 3. the column facts, table by table, each table's columns in order;
/// 4. a default_column fact per table that has a column called "name" (that
///    one) or else a text column (the first);
/// 5. a bind fact per foreign-key column pair, the referencing table first;
///    a pair that refers to a table of another schema is left out;
/// 6. `sample_schema`, as given.
///
/// Warns about every table or column whose name is not a plain lower-case SQL
/// identifier (SQL printed for it needs the name in double quotes), and about
/// every foreign-key pair left out. Such names are written all the same: the
/// fact file's strings carry any byte.
ComposedFacts compose_fact_file(const std::vector<Value>& vocabulary, const Schema& schema,
                                const std::vector<Value>& sample_schema);

/// True iff `name` is written in SQL as it is: a lower-case ASCII letter or an
/// underscore, then lower-case ASCII letters, digits, underscores or dollar signs.
bool is_plain_sql_name(const std::string& name);

}  // namespace varnek
