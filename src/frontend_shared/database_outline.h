#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "answers/statement_result.h"
#include "kb/knowledge_base.h"
#include "util/function_ref.h"

namespace varnek {

/// The most tables of the fact file whose presence is asked about; the
/// others are taken to be there.
inline constexpr std::size_t kMaxAskedTables = 10000;

/// The most tables of which a row is fetched as a sample.
inline constexpr std::size_t kMaxSampledTables = 8;

/// One row of a table as the database gave it, with its columns.
struct TableSample {
  std::vector<ResultColumn> columns;
  ResultRow row;  // empty when the table has no rows
};

/// What the database behind a fact file says of itself: its name, which of
/// the fact file's tables it lacks, and a row of some of the others. Every
/// part may be unknown (a database that failed to answer): then nothing is
/// taken to be missing and no sample is held.
struct DatabaseOutline {
  /// The name of the database the connection reached; empty when unknown.
  std::string name;
  /// The fact file's tables that the database does not have.
  std::unordered_set<std::string> missing;
  /// Sampled rows, by the fact file's table name.
  std::map<std::string, TableSample, std::less<>> samples;

  /// False iff the database is known to lack `table`.
  bool has_table(std::string_view table) const { return !missing.contains(std::string(table)); }

  /// The text of `column` in the sampled row of `table`; nothing when there is
  /// no such row, column or text (a NULL).
  std::optional<std::string_view> value(std::string_view table, std::string_view column) const;

  /// True iff `column` of `table` is known to hold numbers.
  bool numeric(std::string_view table, std::string_view column) const;
};

/// Runs one read-only statement on the database and returns its result.
using RunStatement = FunctionRef<StatementResult(std::string_view sql)>;

/// The statement that asks for the database's name and, as one text of '0'
/// and '1', whether it has each of `tables` (at most kMaxAskedTables), named
/// as the translated statements name them.
std::string presence_statement(const std::vector<std::string>& tables);

/// Asks the database through `run` for its name, for which of the fact file's
/// tables it has, and for one row of each of the first kMaxSampledTables
/// tables that it has. A statement that fails leaves its part unknown.
DatabaseOutline ask_database_outline(const KnowledgeBase& kb, RunStatement run);

}  // namespace varnek
