#include "frontend_shared/database_outline.h"

#include <algorithm>

#include "sql/identifier.h"
#include "sql/where_clause.h"

namespace varnek {
namespace {

// The index of the column of `sample` named `column`, if it has one.
std::optional<std::size_t> column_index(const TableSample& sample, std::string_view column) {
  for (std::size_t i = 0; i < sample.columns.size(); ++i) {
    if (sample.columns[i].name == column) return i;
  }
  return std::nullopt;
}

// Reads the answer to presence_statement: the name, and the tables whose
// letter is '0'. An answer of another shape leaves everything unknown.
void read_presence(const StatementResult& result, const std::vector<std::string>& tables,
                   DatabaseOutline& outline) {
  if (result.error || result.rows.size() != 1 || result.rows[0].size() != 2) return;
  const ResultRow& row = result.rows[0];
  std::string_view letters = row[1] ? std::string_view(*row[1]) : std::string_view();
  if (letters.size() != std::min(tables.size(), kMaxAskedTables)) return;
  if (row[0]) outline.name = *row[0];
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] != '1') outline.missing.insert(tables[i]);
  }
}

}  // namespace

std::optional<std::string_view> DatabaseOutline::value(std::string_view table,
                                                       std::string_view column) const {
  auto found = samples.find(table);
  if (found == samples.end() || found->second.row.empty()) return std::nullopt;
  std::optional<std::size_t> index = column_index(found->second, column);
  if (!index || !found->second.row[*index]) return std::nullopt;
  return *found->second.row[*index];
}

bool DatabaseOutline::numeric(std::string_view table, std::string_view column) const {
  auto found = samples.find(table);
  if (found == samples.end()) return false;
  std::optional<std::size_t> index = column_index(found->second, column);
  return index && found->second.columns[*index].numeric;
}

std::string presence_statement(const std::vector<std::string>& tables) {
  // Each table goes to to_regclass as the translated statements name it, so
  // that it is found exactly where they would find it. An empty name cannot
  // be looked up and is never there.
  std::string sql =
      "SELECT current_database(), (SELECT string_agg(CASE WHEN n = '' THEN '0' "
      "WHEN to_regclass(n) IS NULL THEN '0' ELSE '1' END, '' ORDER BY i) "
      "FROM unnest(ARRAY[";
  std::size_t asked = std::min(tables.size(), kMaxAskedTables);
  std::string name;
  for (std::size_t i = 0; i < asked; ++i) {
    if (i > 0) sql += ", ";
    name.clear();
    if (!tables[i].empty()) append_identifier(name, tables[i]);
    append_quoted(sql, name);
  }
  sql += "]::text[]) WITH ORDINALITY AS t(n, i))";
  return sql;
}

DatabaseOutline ask_database_outline(const KnowledgeBase& kb, RunStatement run) {
  DatabaseOutline outline;
  std::vector<std::string> tables = kb.tables();
  StatementResult presence = run(presence_statement(tables));
  // A database that does not answer this is not asked more.
  if (presence.error) return outline;
  read_presence(presence, tables, outline);
  std::size_t sampled = 0;
  for (const std::string& table : tables) {
    if (sampled == kMaxSampledTables) break;
    if (table.empty() || !outline.has_table(table) || outline.samples.contains(table)) continue;
    ++sampled;
    std::string sql = "SELECT * FROM ";
    append_identifier(sql, table);
    sql += " LIMIT 1";
    StatementResult result = run(sql);
    if (result.error) continue;
    TableSample& sample = outline.samples[table];
    sample.columns = std::move(result.columns);
    if (!result.rows.empty()) sample.row = std::move(result.rows[0]);
  }
  return outline;
}

}  // namespace varnek
