#pragma once

#include <string>

#include "kbtool/pg_connection.h"
#include "kbtool/schema.h"

namespace varnek {

/// Connects to the PostgreSQL database that `conninfo` names (a libpq
/// connection string or URI) and reads from its system catalogue the schema
/// `schema_name`: its ordinary and partitioned tables (not their partitions)
/// in name order (bytewise), the columns of each in column order, with those
/// of the string category (text, varchar, char, name, and domains over them)
/// marked as text and those that a primary or foreign key of their table
/// holds marked as in a key, and the foreign keys of those tables, ordered by
/// referencing table and constraint name, each with its column pairs in key
/// order. The server's notices go to `notices`.
///
/// Returns false with a sentence in `error` when the connection fails, when
/// the database has no schema of that name, or when a catalogue query fails.
bool read_schema(const std::string& conninfo, const std::string& schema_name,
                 const NoticeSink& notices, Schema& schema, std::string& error);

}  // namespace varnek
