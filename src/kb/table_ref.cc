/*
 * Keeps the table references of one question as cells, each either unset or holding a name. An
 * unset end cell, as given by end_of, is bound by linking it to another cell, and each link is
 * logged in changes_. Names not held elsewhere are copied into strings that are reused across
 * questions.
 */
#include "kb/table_ref.h"

#include "console/run_error.h"

namespace varnek {

// The new cell's index is the reference to it, and it starts with no link.
std::uint32_t Trail::add_cell(bool set, Word name) {
  cells_.push_back(Cell{set, kNoLink, name});
  return static_cast<std::uint32_t>(cells_.size() - 1);
}

std::uint32_t Trail::add_copied_cell(std::string_view name) {
  // `name` may view a live copy, never the one taken, which is past them all.
  if (copies_used_ == copies_.size()) copies_.emplace_back();
  std::string& copy = copies_[copies_used_++];
  copy.assign(name);
  return add_cell(true, Word{copy, kNoName});
}

TableRef Trail::new_unset() { return TableRef{add_cell(false, Word{})}; }

TableRef Trail::new_set(std::string_view name) { return TableRef{add_copied_cell(name)}; }

TableRef Trail::new_set(Word name) { return TableRef{add_cell(true, name)}; }

void Trail::link(std::uint32_t from, std::uint32_t to) {
  cells_[from].link = to;
  // changes_ lists every cell linked here, in the order they were linked.
  changes_.push_back(from);
}

void Trail::set(TableRef ref, std::string_view name) {
  std::uint32_t end = end_of(ref);
  link(end, add_copied_cell(name));
}

// For example, if x is unset and y is set to "a", x's end is linked to y's end, so x then reads
// "a". If both are set, only their names decide and nothing is linked.
bool Trail::match(TableRef x, TableRef y) {
  std::uint32_t x_end = end_of(x);
  std::uint32_t y_end = end_of(y);
  if (x_end == y_end) return true;
  if (!cells_[x_end].set) {
    link(x_end, y_end);
    return true;
  }
  if (!cells_[y_end].set) {
    link(y_end, x_end);
    return true;
  }
  return cells_[x_end].name.text == cells_[y_end].name.text;
}

bool Trail::match_name(TableRef ref, std::string_view name) {
  std::uint32_t end = end_of(ref);
  if (cells_[end].set) return cells_[end].name.text == name;
  link(end, add_copied_cell(name));
  return true;
}

bool Trail::match_name(TableRef ref, Word name) {
  std::uint32_t end = end_of(ref);
  const Cell& cell = cells_[end];
  if (cell.set) {
    // Equal numbers are equal names; a copied name has no number to compare.
    if (cell.name.id != kNoName && name.id != kNoName) return cell.name.id == name.id;
    return cell.name.text == name.text;
  }
  link(end, add_cell(true, name));
  return true;
}

void Trail::raise_unset() { RUN_Error(kErrUnsetTable); }

// The copies are not freed; resetting their count lets the next question reuse their strings.
void Trail::reset() {
  cells_.clear();
  copies_used_ = 0;
  changes_.clear();
}

}  // namespace varnek
