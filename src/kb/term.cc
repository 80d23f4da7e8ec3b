#include "kb/term.h"

namespace varnek {
namespace {

// Function-local statics, so the descriptions are ready even when asked for
// during the start-up of another translation unit.
const TypeDesc* string_type() {
  static const TypeDesc type{TypeDesc::Kind::kString, {}};
  return &type;
}

const TypeDesc* table_type() {
  static const TypeDesc type{TypeDesc::Kind::kTable, {}};
  return &type;
}

// The value of a `language` fact: the question language the fact file chooses.
const TypeDesc* language_type() {
  static const TypeDesc type{TypeDesc::Kind::kString, {}, {"classic", "extended"}};
  return &type;
}

}  // namespace

const TypeDesc& fact_type() {
  // The order of the alternatives gives the functor numbers, which are the
  // FactKind values the store is filled by.
  static const TypeDesc type{
      TypeDesc::Kind::kRecord,
      {
          {"question", {string_type()}},
          {"preposition", {string_type()}},
          {"qsign", {string_type()}},
          {"verb", {string_type()}},
          {"alliance", {string_type()}},
          {"table", {table_type()}},
          {"column", {table_type(), string_type()}},
          {"default_column", {table_type(), string_type()}},
          {"bind", {table_type(), string_type(), table_type(), string_type()}},
          {"language", {language_type()}},
          {"alias", {string_type(), string_type()}},
      }};
  return type;
}

const TypeDesc& where_type() {
  static const TypeDesc type{
      TypeDesc::Kind::kRecord,
      {{"where", {table_type(), string_type(), string_type(), string_type()}}}};
  return type;
}

}  // namespace varnek
