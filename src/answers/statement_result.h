#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnek {

/// The most rows of a result that are kept; the others are only counted.
inline constexpr std::size_t kMaxShownRows = 100;

/// The most bytes of cell text that the kept rows of a result hold together.
/// The rows from the first that would pass it on are only counted, so that a
/// result holds little memory whatever its cells hold.
inline constexpr std::size_t kMaxKeptBytes = 1024 * 1024;

/// A column of a result: its name, and whether its type is a number type, whose
/// values are aligned to the right.
struct ResultColumn {
  std::string name;
  bool numeric = false;
};

/// A cell: the text PostgreSQL returned for it, or nothing for NULL.
using ResultCell = std::optional<std::string>;
using ResultRow = std::vector<ResultCell>;

/// What running one statement gave.
struct StatementResult {
  std::vector<ResultColumn> columns;
  /// The first rows, at most kMaxShownRows of them holding at most
  /// kMaxKeptBytes, each with a cell per column.
  std::vector<ResultRow> rows;
  /// The number of rows returned beyond those in `rows`.
  std::size_t more_rows = 0;
  /// True iff rows were left out for their size (kMaxKeptBytes), not only for
  /// their number.
  bool cut = false;
  /// When the statement failed: the database's primary error message, or a
  /// fixed text when the database could not be reached or did not answer.
  std::optional<std::string> error;
  /// When `error` is one of the fixed texts of database_errors.h: the client
  /// library's reason, for the program's standard error and never its clients.
  std::string detail;
  /// True iff the wait for the result was given up and the statement cancelled.
  bool cancelled = false;

  /// The number of rows the statement returned.
  std::size_t row_count() const { return rows.size() + more_rows; }
};

}  // namespace varnek
