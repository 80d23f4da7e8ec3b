#include "kb/table_ref.h"

#include "console/run_error.h"

namespace varnek {

std::uint32_t Trail::add_cell(bool set, std::string_view name) {
  // Growing leaves the cells in place, so `name` stays valid even when it is
  // the name of one of them. The cell taken is past every live one, so it is
  // never the cell that `name` views.
  if (used_ == cells_.size()) cells_.emplace_back();
  Cell& cell = cells_[used_];
  cell.set = set;
  cell.link = kNoLink;
  cell.name.assign(name);
  return static_cast<std::uint32_t>(used_++);
}

TableRef Trail::new_unset() { return TableRef{add_cell(false, {})}; }

TableRef Trail::new_set(std::string_view name) { return TableRef{add_cell(true, name)}; }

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
  link(end, add_cell(true, name));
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
  return cells_[x_end].name == cells_[y_end].name;
}

bool Trail::match_name(TableRef ref, std::string_view name) {
  std::uint32_t end = end_of(ref);
  if (cells_[end].set) return cells_[end].name == name;
  link(end, add_cell(true, name));
  return true;
}

const std::string& Trail::name(TableRef ref) const {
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
