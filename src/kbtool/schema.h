#pragma once

#include <string>
#include <vector>

namespace varnek {

/// A column of a database table, and whether its values are text.
struct SchemaColumn {
  std::string name;
  bool is_text = false;
};

/// A table of the schema and its columns, in column order.
struct SchemaTable {
  std::string name;
  std::vector<SchemaColumn> columns;
};

/// One column pair of a foreign key: the referencing table's column refers to
/// the referenced table's column. `referenced_schema` names the schema of the
/// referenced table, which may be another schema than the one read.
struct ForeignKeyPair {
  std::string table;
  std::string column;
  std::string referenced_schema;
  std::string referenced_table;
  std::string referenced_column;
};

/// What varnek-kb takes from one schema of a database: its tables in name
/// order, and the column pairs of their foreign keys ordered by
/// referencing table, then constraint, then position in the key.
struct Schema {
  std::string name;
  std::vector<SchemaTable> tables;
  std::vector<ForeignKeyPair> foreign_keys;
};

}  // namespace varnek
