#include "kbtool/default_column.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace varnek {
namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The English singular of a lower-case table name, as the question language
// forms it: `ies` after a consonant becomes `y`, `es` after s, x, z, ch or sh
// goes, else a final `s` (but not `ss`) goes. Any other name comes back as it
// is, taken to be in the singular already.
std::string singular(std::string_view name) {
  auto ends = [&name](std::string_view tail) { return name.ends_with(tail); };
  if (ends("ies") && name.size() > 3 && !is_vowel(name[name.size() - 4])) {
    return std::string(name.substr(0, name.size() - 3)) + "y";
  }
  if (ends("ses") || ends("xes") || ends("zes") || ends("ches") || ends("shes")) {
    return std::string(name.substr(0, name.size() - 2));
  }
  if (ends("s") && !ends("ss")) return std::string(name.substr(0, name.size() - 1));
  return std::string(name);
}

// The names that a column named after a table of the lower-case name
// `table_name` may have: its singular, the name as it is, or the name without
// a final "s" where the rule of singulars takes more (movies: movie_name),
// each followed by "_name".
std::array<std::string, 3> own_names(std::string_view table_name) {
  std::string_view without_s = table_name;
  if (without_s.ends_with('s')) without_s.remove_suffix(1);
  return {singular(table_name) + "_name", std::string(table_name) + "_name",
          std::string(without_s) + "_name"};
}

// The first column of `table` in no key for which `test` holds of its name
// in lower case and of whether it is text; null when there is none.
template <class Test>
const SchemaColumn* first_outside_keys(const SchemaTable& table, Test test) {
  for (const SchemaColumn& column : table.columns) {
    if (!column.in_key && test(lower_case(column.name), column.is_text)) return &column;
  }
  return nullptr;
}

// The choice made before keys were read, for a table where no column outside
// the keys qualifies.
const SchemaColumn* name_else_first_text(const SchemaTable& table) {
  for (const SchemaColumn& column : table.columns) {
    if (column.name == "name") return &column;
  }
  for (const SchemaColumn& column : table.columns) {
    if (column.is_text) return &column;
  }
  return nullptr;
}

}  // namespace

const SchemaColumn* default_column(const SchemaTable& table) {
  const std::array<std::string, 3> own = own_names(lower_case(table.name));
  const SchemaColumn* found = nullptr;
  auto prefer = [&](auto test) {
    if (found == nullptr) found = first_outside_keys(table, test);
  };
  prefer([](std::string_view name, bool) { return name == "name"; });
  prefer([](std::string_view name, bool) { return name == "title"; });
  prefer([&](std::string_view name, bool) {
    return std::find(own.begin(), own.end(), name) != own.end();
  });
  prefer([](std::string_view name, bool) {
    return name.ends_with("_name") || name.ends_with("_title") || name.ends_with("_description");
  });
  prefer([](std::string_view, bool is_text) { return is_text; });
  return found != nullptr ? found : name_else_first_text(table);
}

}  // namespace varnek
