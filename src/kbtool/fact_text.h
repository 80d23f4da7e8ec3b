#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/term.h"

namespace varnek {

/// A fact taker that keeps a copy of every fact in `facts`, in the order read.
inline auto collect_into(std::vector<Value>& facts) {
  return [&facts](const Value& fact) { facts.push_back(fact); };
}

/// What the reader's error `number` means, in a few words.
std::string_view fact_error_text(int number);

/// True iff `fact` is one of the vocabulary kinds: question, preposition,
/// qsign, verb or alliance.
bool is_vocabulary_fact(const Value& fact);

/// A fact of kind `kind` with `names` as its arguments, table references set.
/// REQUIRES: as many names as the kind has arguments.
Value make_fact(FactKind kind, std::initializer_list<std::string_view> names);

/// `fact` written as one line of a fact file, line feed included. Every name
/// is quoted and escaped so that the reader gets back the same bytes.
std::string fact_line(const Value& fact);

}  // namespace varnek
