/*
 * Equality of two join records, matching their table references through the trail.
 */
#include "kb/binds.h"

namespace varnek {

bool binds_equal(Trail& trail, const Binds& a, const Binds& b) {
  return trail.match(a.table1, b.table1) && a.column1 == b.column1 &&
         trail.match(a.table2, b.table2) && a.column2 == b.column2;
}

}  // namespace varnek
