#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::web {

/// One JSON value as read. Strings hold their UTF-8 text with the escapes
/// resolved; numbers and literals hold the text as written.
struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  std::string text;                // kBool, kNumber, kString
  std::vector<JsonValue> items;    // kArray: the elements; kObject: the member values
  std::vector<std::string> names;  // kObject: the member names, in step with items

  /// The value of the member `name` of an object, or nullptr when there is none.
  const JsonValue* member(std::string_view name) const;
};

/// The deepest nesting of arrays and objects that parse_json accepts.
inline constexpr std::size_t kMaxJsonDepth = 32;

/// Reads `text`, which must be exactly one JSON value, optionally surrounded by
/// white space, strictly by the JSON grammar: valid UTF-8 only, no duplicate
/// member names, no lone surrogate escapes, nesting at most kMaxJsonDepth deep.
/// Returns true with `value` set, or false with `error` saying what is wrong
/// and at which byte.
bool parse_json(std::string_view text, JsonValue& value, std::string& error);

}  // namespace varnek::web
