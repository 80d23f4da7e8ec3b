#pragma once

#include <string_view>
#include <vector>

#include "kb/table_ref.h"

namespace varnek {

/// One join condition, a `bind` fact in the fact's own orientation: the first
/// table's column equals the second table's column. The columns view the
/// knowledge base's names.
struct Binds {
  TableRef table1;
  std::string_view column1;
  TableRef table2;
  std::string_view column2;
};

using BinderList = std::vector<Binds>;

/// Compares two join records field by field in order: first tables match,
/// first columns are equal, second tables match, second columns are equal.
/// Matching may bind unset references; the caller undoes them on failure.
bool binds_equal(Trail& trail, const Binds& a, const Binds& b);

}  // namespace varnek
