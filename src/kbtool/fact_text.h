#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/term.h"

namespace varnek {

/// Why fact-file text could not be read: the 1-based number of the bad line
/// and the reader's run-time error number (1403, 1407, 1408 or 1409).
struct FactTextError {
  std::size_t line = 0;
  int number = 0;
};

/// Reads `text` the way varnek reads its fact file at start-up, one fact per
/// line, and appends the facts to `facts` in text order. A line ends at a line
/// feed; carriage returns are dropped wherever they stand; the last line needs
/// no line feed, and an empty line is a bad line. Returns false at the first
/// bad line, with `error` telling which line and why; the facts of the lines
/// before it are kept.
bool read_fact_text(std::string_view text, std::vector<Value>& facts, FactTextError& error);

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
