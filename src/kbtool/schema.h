#pragma once

#include <string>
#include <vector>

namespace varnek {

/// A column of a database table, whether its values are text, and whether it
/// is part of a primary or foreign key of the table.
struct SchemaColumn {
  std::string name;
  bool is_text = false;
  bool in_key = false;
};

/// A table of the schema and its columns, in column order.
struct SchemaTable {
  std::string name;
  std::vector<SchemaColumn> columns;
};

/// A foreign key of a table of the schema: its columns refer, pair by pair
/// in key order, to the referenced table's columns. `referenced_schema` names
/// the schema of the referenced table, which may be another schema than the
/// one read.
struct ForeignKey {
  std::string name;  // the constraint's name
  std::string table;
  std::vector<std::string> columns;
  std::string referenced_schema;
  std::string referenced_table;
  std::vector<std::string> referenced_columns;
};

/// What varnek-kb takes from one schema of a database: its tables in name
/// order, and their foreign keys ordered by referencing table, then name.
struct Schema {
  std::string name;
  std::vector<SchemaTable> tables;
  std::vector<ForeignKey> foreign_keys;
};

}  // namespace varnek
