#include "kb/table_ref.h"

#include "console/run_error.h"

namespace varnek {

std::uint32_t Trail::add_cell(bool set, Word name) {
  // Growing leaves the cells in place, so names that view a cell's copy stay
  // valid. The cell taken is past every live one, so it is never one whose
  // name is in use.
  if (used_ == cells_.size()) cells_.emplace_back();
  Cell& cell = cells_[used_];
  cell.set = set;
  cell.link = kNoLink;
  cell.name = name;
  return static_cast<std::uint32_t>(used_++);
}

std::uint32_t Trail::add_copied_cell(std::string_view name) {
  // `name` may view the copy of a live cell, never that of the cell taken.
  std::uint32_t index = add_cell(true, Word{});
  Cell& cell = cells_[index];
  cell.copy.assign(name);
  cell.name = Word{cell.copy, kNoName};
  return index;
}

TableRef Trail::new_unset() { return TableRef{add_cell(false, Word{})}; }

TableRef Trail::new_set(std::string_view name) { return TableRef{add_copied_cell(name)}; }

TableRef Trail::new_set(Word name) { return TableRef{add_cell(true, name)}; }

std::uint32_t Trail::end_of(TableRef ref) const {
  std::uint32_t cell = ref.cell;
  while (cells_[cell].link != kNoLink) cell = cells_[cell].link;
  return cell;
}

void Trail::link(std::uint32_t from, std::uint32_t to) {
  cells_[from].link = to;
  changes_.push_back(from);
}

bool Trail::is_set(TableRef ref) const { return cells_[end_of(ref)].set; }

void Trail::set(TableRef ref, std::string_view name) {
  std::uint32_t end = end_of(ref);
  link(end, add_copied_cell(name));
}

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

std::string_view Trail::name(TableRef ref) const { return word(ref).text; }

Word Trail::word(TableRef ref) const {
  const Cell& end = cells_[end_of(ref)];
  if (!end.set) RUN_Error(kErrUnsetTable);
  return end.name;
}

void Trail::undo_to(std::size_t mark) {
  while (changes_.size() > mark) {
    cells_[changes_.back()].link = kNoLink;
    changes_.pop_back();
  }
}

void Trail::reset() {
  used_ = 0;
  changes_.clear();
}

}  // namespace varnek
