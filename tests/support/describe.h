#pragma once

#include <string>

#include "analysis/where.h"
#include "kb/table_ref.h"

namespace varnek::support {

/// A record as "(table,column,value,alliance)", an unset table as "_".
inline std::string describe(const Trail& trail, const Where& w) {
  std::string table = trail.is_set(w.table) ? trail.name(w.table) : "_";
  return "(" + table + "," + w.column + "," + w.value + "," + w.alliance + ")";
}

/// The records of a list, described one after the other.
inline std::string describe(const Trail& trail, const WhereList& records) {
  std::string text;
  for (const Where& w : records) text += describe(trail, w);
  return text;
}

/// Tokens joined by single blanks.
inline std::string join(Tokens tokens) {
  std::string text;
  for (const std::string& t : tokens) text += (text.empty() ? "" : " ") + t;
  return text;
}

}  // namespace varnek::support
