/*
 * Turns a StatementResult into psql-style aligned text, or into a single error line when the
 * statement failed. result_text escapes every column name and cell through shown_cell and measures
 * it with display_width. It then widens each column to its widest entry. header_line, rule_line
 * and row_line all lay out their lines from that one shared width list. Rows left out are reported
 * by a count line placed before the footer, which counts every row.
 */
#include "answers/result_text.h"

#include <algorithm>
#include <vector>

#include "answers/shown_text.h"

namespace varnek {
namespace {

// A name or cell as shown, with its width on the screen.
struct ShownCell {
  std::string text;
  // Width in terminal columns, not bytes, taken after escaping. A tab shows as the two characters
  // of \t and so counts two.
  std::size_t width = 0;
};

ShownCell shown_cell(std::string_view bytes) {
  ShownCell cell{shown_text(bytes), 0};
  cell.width = display_width(cell.text);
  return cell;
}

std::string spaces(std::size_t count) { return std::string(count, ' '); }

// A trailing s is added unless count is exactly one: 1 gives "1 row", 0 gives "0 rows".
std::string count_text(std::size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

std::string header_line(const std::vector<ShownCell>& names,
                        const std::vector<std::size_t>& widths) {
  std::string line = " ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) line += "| ";
    std::size_t gap = widths[i] - names[i].width;
    // Centring puts the odd blank on the right. For "name" in a width of 7 the gap is 3, so one
    // blank goes before and two after, plus the edge blanks, giving "|  name   ".
    line += spaces(gap / 2) + names[i].text + spaces((gap + 1) / 2) + " ";
  }
  return line + "\n";
}

std::string rule_line(const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i > 0) line += "+";
    // Each dash run is two wider than the column, covering the blank on either side of a cell, so
    // each '+' falls under a '|' of the header.
    line += std::string(widths[i] + 2, '-');
  }
  return line + "\n";
}

// The last column's text is not padded on the right: no line ends in blanks
// that only padding put there.
std::string row_line(const std::vector<ShownCell>& cells, const std::vector<ResultColumn>& columns,
                     const std::vector<std::size_t>& widths) {
  std::string line = " ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bool last = i + 1 == cells.size();
    std::size_t gap = widths[i] - cells[i].width;
    // Numeric cells are padded on the left even in the last column so they still align right; only
    // text cells drop trailing padding there.
    if (columns[i].numeric) {
      line += spaces(gap) + cells[i].text;
    } else {
      line += cells[i].text + (last ? "" : spaces(gap));
    }
    // The separator's trailing blank stays, so a NULL in the last column leaves a line ending in "
    // | ".
    if (!last) line += " | ";
  }
  return line + "\n";
}

}  // namespace

std::string result_text(const StatementResult& result) {
  // The message goes through shown_text as well, so a line feed inside it stays on the one line as
  // \n.
  if (result.error) return "Database error: " + shown_text(*result.error) + "\n";
  std::vector<ShownCell> names;
  std::vector<std::size_t> widths;
  for (const ResultColumn& column : result.columns) {
    names.push_back(shown_cell(column.name));
    // Widths start at the name widths, so header_line's gap cannot underflow even when there are
    // no rows.
    widths.push_back(names.back().width);
  }
  std::vector<std::vector<ShownCell>> rows;
  for (const ResultRow& row : result.rows) {
    std::vector<ShownCell>& cells = rows.emplace_back();
    // Cells beyond the column count are dropped, since no width exists for them.
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      cells.push_back(row[i] ? shown_cell(*row[i]) : ShownCell{});
      widths[i] = std::max(widths[i], cells.back().width);
    }
  }
  std::string text = header_line(names, widths) + rule_line(widths);
  for (const std::vector<ShownCell>& cells : rows) text += row_line(cells, result.columns, widths);
  if (result.more_rows > 0) {
    text += "(" + count_text(result.more_rows, "more row") + " not shown";
    if (result.cut)
      text += ": the rows shown hold at most " + std::to_string(kMaxKeptBytes >> 20) + " MB";
    text += ")\n";
  }
  // row_count adds the rows left out, so 100 shown plus 150 more gives "(250 rows)".
  return text + "(" + count_text(result.row_count(), "row") + ")\n";
}

}  // namespace varnek
