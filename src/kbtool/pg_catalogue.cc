#include "kbtool/pg_catalogue.h"

#include <libpq-fe.h>

#include <memory>

#include "kbtool/pg_connection.h"

namespace varnek {
namespace {

struct ResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// The queries take the schema's name as $1. Names are sorted bytewise
// (COLLATE "C"), whatever the database's collation, so that the fact file's
// order does not depend on the server's locale.
constexpr const char* kSchemaQuery = "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1";

// The tables questions can name: ordinary and partitioned tables, but not the
// partitions, which a question reaches through their partitioned table. One
// row per column, or one row with a null column for a table without any; a
// column is marked when a primary or foreign key of the table holds it.
constexpr const char* kColumnsQuery = R"(
SELECT c.relname, a.attname, t.typcategory = 'S',
  EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k
          WHERE k.conrelid = c.oid AND k.contype IN ('p', 'f') AND a.attnum = ANY (k.conkey))
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_attribute a
  ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
LEFT JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT c.relispartition
ORDER BY c.relname COLLATE "C", a.attnum)";

// The foreign keys of the same tables, without the copies that PostgreSQL
// keeps of a key for each partition involved (those have a parent constraint).
// One row per column pair; the rows of a key follow each other in key order.
constexpr const char* kForeignKeysQuery = R"(
SELECT k.oid, k.conname, src.relname, sa.attname, dn.nspname, dst.relname, da.attname
FROM pg_catalog.pg_constraint k
JOIN pg_catalog.pg_class src ON src.oid = k.conrelid
JOIN pg_catalog.pg_namespace sn ON sn.oid = src.relnamespace
JOIN pg_catalog.pg_class dst ON dst.oid = k.confrelid
JOIN pg_catalog.pg_namespace dn ON dn.oid = dst.relnamespace
CROSS JOIN LATERAL unnest(k.conkey, k.confkey) WITH ORDINALITY AS p(src_attnum, dst_attnum, pos)
JOIN pg_catalog.pg_attribute sa ON sa.attrelid = k.conrelid AND sa.attnum = p.src_attnum
JOIN pg_catalog.pg_attribute da ON da.attrelid = k.confrelid AND da.attnum = p.dst_attnum
WHERE k.contype = 'f' AND k.conparentid = 0 AND sn.nspname = $1
  AND src.relkind IN ('r', 'p') AND NOT src.relispartition
ORDER BY src.relname COLLATE "C", k.conname COLLATE "C", k.oid, p.pos)";

// Runs `query` with the schema name as its one parameter.
Result run(PGconn* connection, const char* query, const std::string& schema_name,
           std::string& error) {
  const char* params[] = {schema_name.c_str()};
  Result result(PQexecParams(connection, query, 1, nullptr, params, nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    error = "reading the database's catalogue failed: " +
            message_of(PQresultErrorMessage(result.get()));
    return nullptr;
  }
  return result;
}

std::string text_at(const PGresult* result, int row, int column) {
  return std::string(PQgetvalue(result, row, column),
                     static_cast<std::size_t>(PQgetlength(result, row, column)));
}

void take_tables(const PGresult* result, Schema& schema) {
  for (int row = 0; row < PQntuples(result); ++row) {
    std::string table = text_at(result, row, 0);
    if (schema.tables.empty() || schema.tables.back().name != table) {
      schema.tables.push_back(SchemaTable{table, {}});
    }
    if (PQgetisnull(result, row, 1)) continue;
    schema.tables.back().columns.push_back(SchemaColumn{
        text_at(result, row, 1), text_at(result, row, 2) == "t", text_at(result, row, 3) == "t"});
  }
}

void take_foreign_keys(const PGresult* result, Schema& schema) {
  std::string key_id;
  for (int row = 0; row < PQntuples(result); ++row) {
    if (schema.foreign_keys.empty() || text_at(result, row, 0) != key_id) {
      key_id = text_at(result, row, 0);
      schema.foreign_keys.push_back(ForeignKey{text_at(result, row, 1),
                                               text_at(result, row, 2),
                                               {},
                                               text_at(result, row, 4),
                                               text_at(result, row, 5),
                                               {}});
    }
    schema.foreign_keys.back().columns.push_back(text_at(result, row, 3));
    schema.foreign_keys.back().referenced_columns.push_back(text_at(result, row, 6));
  }
}

}  // namespace

bool read_schema(const std::string& conninfo, const std::string& schema_name,
                 const NoticeSink& notices, Schema& schema, std::string& error) {
  Connection connection = connect(conninfo, notices, error);
  if (!connection) return false;
  Result found = run(connection.get(), kSchemaQuery, schema_name, error);
  if (!found) return false;
  if (PQntuples(found.get()) == 0) {
    error = "the database " + std::string(PQdb(connection.get())) + " has no schema named " +
            schema_name;
    return false;
  }
  Result columns = run(connection.get(), kColumnsQuery, schema_name, error);
  if (!columns) return false;
  Result keys = run(connection.get(), kForeignKeysQuery, schema_name, error);
  if (!keys) return false;
  schema.name = schema_name;
  take_tables(columns.get(), schema);
  take_foreign_keys(keys.get(), schema);
  return true;
}

}  // namespace varnek
