#pragma once

#include <string_view>

#include "analysis/where.h"
#include "kb/search.h"
#include "util/function_ref.h"

namespace varnek {

/// The value of a condition: the first token, whatever it is. False when there
/// are no tokens.
bool select_value(Tokens tokens, std::string_view& value, Tokens& rest);

/// The column of a condition: the token after a leading preposition, or else a
/// first token that is the column of some `column` fact. False otherwise.
bool select_property(const Search& search, Tokens tokens, Word& column, Tokens& rest);

/// A full condition (table, column, value); false when any part is missing.
bool determine_where3(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest);

/// A value condition (table, value).
bool determine_where2(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest);

/// A table mention (table only).
bool determine_where1(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, Where& where, Tokens& rest);

/// The conditions that follow an alliance word at the front of `tokens`, read
/// with `table` as their current table, appended to `records`; `rest` is what
/// remains. Without an alliance word, or when nothing can be read after it, no
/// record is added and `rest` is `tokens`. Always answers.
void select_alliance(const Search& search, Tokens tokens, TableRef table, WhereList& records,
                     Tokens& rest);

/// Offers the readings of a condition group to `k`, one at a time in their
/// order (first condition as full condition, as value condition, as table
/// mention), each computed only after `k` rejected the previous one. A
/// reading's records are appended to `records`, after what it held, and `k`
/// gets the tokens after them; when `k` rejects the reading they are taken off
/// again. Returns true as soon as `k` does, with that reading's records kept
/// (the commit), false when the readings are used up, with `records` as it was.
bool determine_wheres(const Search& search, Tokens tokens, TableRef current,
                      std::string_view alliance, WhereList& records,
                      FunctionRef<bool(Tokens rest)> k);

}  // namespace varnek
