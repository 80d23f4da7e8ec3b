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
/// 2. the fact language("extended") when `extended_language`, so that varnek
///    reads the questions that the classic rules cannot read by the extended
///    rules;
/// 3. a table fact per table of the schema, in the schema's order;
/// 4. the column facts, table by table, each table's columns in order;
/// 5. a default_column fact per table that has one, as default_column()
///    chooses it;
/// 6. a bind fact per foreign key, the referencing table first;
/// 7. `sample_schema`, as given.
///
/// What writable_schema() leaves out of `schema` is not written, and its
/// warnings come first. A fact that the text already holds is not written
/// again, with a warning. A table or column name for which
/// folds_to_lower_case() holds is written with a warning. Every other name is
/// written as it is: the fact file's strings carry any byte, and varnek puts
/// a name that is no plain identifier in double quotes.
ComposedFacts compose_fact_file(const std::vector<Value>& vocabulary, const Schema& schema,
                                const std::vector<Value>& sample_schema, bool extended_language);

/// True iff varnek prints `name` in SQL without double quotes (it is a plain
/// identifier) and it holds an upper-case letter: PostgreSQL then reads it in
/// lower case, as another name than the database's.
bool folds_to_lower_case(const std::string& name);

}  // namespace varnek
