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

/// The type of the facts in the fact file: the nine kinds in functor order.
const TypeDesc& fact_type();

/// The type of a condition record: where(table, column, value, alliance).
const TypeDesc& where_type();

}  // namespace varnek
