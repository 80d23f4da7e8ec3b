#include "kb/table_ref.h"

#include "console/run_error.h"

namespace varnek {

TableRef Trail::new_unset() { return TableRef{&cells_.emplace_back()}; }

TableRef Trail::new_set(std::string_view name) {
  TableCell& cell = cells_.emplace_back();
  cell.set = true;
  cell.name.assign(name);
  return TableRef{&cell};
}

TableCell* Trail::end_of(TableRef ref) {
  TableCell* cell = ref.cell;
  while (cell->link != nullptr) cell = cell->link;
  return cell;
}

void Trail::link(TableCell* from, TableCell* to) {
  from->link = to;
  changes_.push_back(from);
}

bool Trail::is_set(TableRef ref) const { return end_of(ref)->set; }

void Trail::set(TableRef ref, std::string_view name) { link(end_of(ref), new_set(name).cell); }

bool Trail::match(TableRef x, TableRef y) {
  TableCell* x_end = end_of(x);
  TableCell* y_end = end_of(y);
  if (x_end == y_end) return true;
  if (!x_end->set) {
    link(x_end, y_end);
    return true;
  }
  if (!y_end->set) {
    link(y_end, x_end);
    return true;
  }
  return x_end->name == y_end->name;
}

bool Trail::match_name(TableRef ref, std::string_view name) {
  TableCell* end = end_of(ref);
  if (end->set) return end->name == name;
  link(end, new_set(name).cell);
  return true;
}

const std::string& Trail::name(TableRef ref) const {
  const TableCell* end = end_of(ref);
  if (!end->set) RUN_Error(kErrUnsetTable);
  return end->name;
}

void Trail::undo_to(std::size_t mark) {
  while (changes_.size() > mark) {
    changes_.back()->link = nullptr;
    changes_.pop_back();
  }
}

}  // namespace varnek
