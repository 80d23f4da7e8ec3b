#pragma once

#include <string>
#include <vector>

#include "kbtool/schema.h"

namespace varnek {

/// The part of `schema` that a fact file can describe safely and correctly.
/// Leaves out, appending to `warnings` one sentence for each, in this order:
/// 1. a table whose name holds a control byte, with its columns and every
///    foreign key from or to it;
/// 2. a column whose name holds a control byte, with every foreign key
///    through it;
/// 3. a foreign key over more than one column: a join through one of its
///    column pairs would give wrong rows, and varnek joins through one;
/// 4. a foreign key to a table of another schema.
/// What goes with a table or a column (rules 1 and 2) has no sentence of its
/// own. Such a name could break a line of the fact file or of the statement
/// varnek prints, and a terminal that shows it.
Schema writable_schema(const Schema& schema, std::vector<std::string>& warnings);

}  // namespace varnek
