#pragma once

#include <string>

#include "answers/statement_result.h"

namespace varnek {

/// `result` as text for a terminal or a window, each line ending in a line feed.
///
/// A failed statement is one line, "Database error: " and the message. Otherwise
/// the rows are laid out as psql's default aligned output: the column names
/// centred, a line of dashes with '+' where the columns meet, a line per row
/// with the columns parted by " | ", number columns aligned right and the
/// others left (NULL as an empty cell), then "(N rows)", or "(1 row)". When rows
/// were left out, a line "(N more rows not shown)" stands before that footer,
/// which counts them all; when they were left out for their size, the line
/// says so: "(N more rows not shown: the rows shown hold at most 1 MB)". Names and cells are shown through shown_text and
/// aligned by display_width.
std::string result_text(const StatementResult& result);

}  // namespace varnek
