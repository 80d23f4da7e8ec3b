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

/// `fact` as fact_line writes it, without the line feed: for a message, which
/// so shows any fact on one line and exactly as the file spells it.
std::string shown_fact(const Value& fact);

/// `name` in the fact file's string syntax, quotes and escapes included, as
/// fact_line writes each name: for a message.
std::string shown_name(std::string_view name);

}  // namespace varnek
