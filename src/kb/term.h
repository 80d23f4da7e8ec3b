#pragma once

#include <string>
#include <vector>

namespace varnek {

struct TypeDesc;

/// One alternative of a record type: its functor name and argument types.
struct Functor {
  std::string name;
  std::vector<const TypeDesc*> args;
};

/// A description of a value type, which drives the term reader and printer.
struct TypeDesc {
  enum class Kind { kString, kTable, kRecord };
  Kind kind;
  std::vector<Functor> alternatives;  // kRecord only
  // kString only: when not empty, the only texts a value may hold; the reader
  // rejects any other (the `language` fact's value is the one such type).
  std::vector<std::string> choices = {};
};

/// A value of a described type. Strings and table references keep their text in
/// `text` (`set` is false for an unset table reference); a record keeps its
/// 1-based functor number and its arguments.
struct Value {
  std::string text;
  bool set = true;
  int functor = 0;
  std::vector<Value> args;
};

/// The type of the facts in the fact file: the kinds in functor order.
const TypeDesc& fact_type();

/// The type of a condition record: where(table, column, value, alliance).
const TypeDesc& where_type();

}  // namespace varnek
