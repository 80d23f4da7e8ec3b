#pragma once

#include "kbtool/schema.h"

namespace varnek {

/// The column that a question naming a value but no column compares the
/// value with, or null when the table has none.
///
/// Among the columns that are part of no primary or foreign key, the first
/// that matches, trying in turn: the column called `name`, then `title`, then
/// the table's name in the singular + `_name` (`product_name` for a table
/// `products` or `product`), then the first column ending in `_name`,
/// `_title` or `_description`, then the first text column. Names are
/// compared ignoring ASCII letter case. A key's value is a code that people
/// do not type, a name is what they do.
///
/// When no such column matches, every column is taken as before keys
/// counted: the one called exactly `name`, else the first text column, else
/// none.
const SchemaColumn* default_column(const SchemaTable& table);

}  // namespace varnek
