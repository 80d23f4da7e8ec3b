#pragma once

#include <string>
#include <vector>

#include "kb/term.h"

namespace varnek {

/// Takes the vocabulary facts (question, preposition, qsign, verb, alliance)
/// of the fact file `file_name`, in file order, or those of the built-in
/// sample when `file_name` is empty, and appends them to `vocabulary`. Facts
/// of the other kinds in the file are skipped.
///
/// Returns false with a sentence in `error` (naming the file, and the line
/// for a bad line) when the file cannot be read, when a line is no fact as
/// varnek would read it, or when the file holds no vocabulary fact at all.
bool load_vocabulary(const std::string& file_name, std::vector<Value>& vocabulary,
                     std::string& error);

/// The table, column, default_column and bind facts of the built-in sample,
/// in file order.
std::vector<Value> sample_schema_facts();

}  // namespace varnek
