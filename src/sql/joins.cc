#include "sql/joins.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_set>

#include "sql/identifier.h"

namespace varnek {
namespace {

// The first `bind` fact from `first` to `second`, as a join record.
bool directed_bind(const Search& search, TableRef first, TableRef second, Binds& link) {
  return search.kb.binds_between(search.trail, first, second,
                                 [&](std::string_view column1, std::string_view column2) {
                                   link = Binds{first, column1, second, column2};
                                   return true;
                                 });
}

// The tables a walk has left behind. Walks are short, so a few names are
// searched in place, without allocating; a long walk moves them into a hash set,
// which a short walk never makes (nor clears at its end).
class PassedTables {
 public:
  /// Adds `table`; false when it was there already.
  bool insert(std::string_view table) {
    if (set_ == nullptr && count_ < kFew) {
      if (std::find(few_.begin(), few_.begin() + count_, table) != few_.begin() + count_) {
        return false;
      }
      few_[count_++] = table;
      return true;
    }
    if (set_ == nullptr) {
      set_ = std::make_unique<std::unordered_set<std::string_view>>(few_.begin(), few_.end());
    }
    return set_->insert(table).second;
  }

 private:
  static constexpr std::size_t kFew = 8;
  std::array<std::string_view, kFew> few_;
  std::size_t count_ = 0;
  std::unique_ptr<std::unordered_set<std::string_view>> set_;
};

}  // namespace

bool simple_bind(const Search& search, TableRef a, TableRef b, Binds& link) {
  return directed_bind(search, a, b, link) || directed_bind(search, b, a, link);
}

bool simple_bind_neighbour(const Search& search, TableRef x, TableRef& neighbour, Binds& link) {
  return search.kb.binds_from(
             search.trail, x,
             [&](std::string_view column1, TableRef table2, std::string_view column2) {
               neighbour = table2;
               link = Binds{x, column1, table2, column2};
               return true;
             }) ||
         search.kb.binds_to(
             search.trail, x,
             [&](TableRef table1, std::string_view column1, std::string_view column2) {
               neighbour = table1;
               link = Binds{table1, column1, x, column2};
               return true;
             });
}

bool construct_simple_bind(const Search& search, TableRef target, TableRef start,
                           BinderList& path) {
  // The neighbour of a table is always the same, so a walk that comes back to
  // a table it has passed would go round for ever: it fails instead.
  PassedTables passed;
  TableRef at = start;
  for (;;) {
    Binds link;
    if (simple_bind(search, target, at, link)) {
      path.push_back(link);
      return true;
    }
    if (!passed.insert(search.trail.name(at))) return false;
    TableRef neighbour;
    if (!simple_bind_neighbour(search, at, neighbour, link)) return false;
    path.push_back(link);
    at = neighbour;
  }
}

bool bind_for_tables(const Search& search, const NameList& tables, BinderList& joins) {
  if (tables.empty()) return false;
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    // The walk's path is added at the end and then turned round in place.
    std::size_t path_start = joins.size();
    if (!construct_simple_bind(search, search.trail.new_set(tables[i]),
                               search.trail.new_set(tables[i + 1]), joins)) {
      return false;
    }
    std::reverse(joins.begin() + static_cast<std::ptrdiff_t>(path_start), joins.end());
  }
  return true;
}

void get_tables_list(const Search& search, const BinderList& joins, NameList& names) {
  names.clear();
  names.reserve(2 * joins.size());
  for (const Binds& link : joins) {
    names.push_back(search.trail.word(link.table2));
    names.push_back(search.trail.word(link.table1));
  }
}

bool construct_parambind(const Search& search, const NameList& tables, JoinLists& lists) {
  lists.walked.clear();
  if (!bind_for_tables(search, tables, lists.walked)) return false;
  finish_parambind(search, tables, lists);
  return true;
}

void finish_parambind(const Search& search, const NameList& tables, JoinLists& lists) {
  get_tables_list(search, lists.walked, lists.walked_tables);
  concatlist(lists.walked_tables, tables, lists.passed);
  // The accumulators start empty; moving them through keeps their storage.
  lists.from.clear();
  lists.from = uniqueslist(lists.passed, std::move(lists.from));
  lists.joins.clear();
  lists.joins = uniqueslist(search.trail, lists.walked, std::move(lists.joins));
}

void append_bind(const Search& search, const BinderList& joins, std::string& text) {
  for (std::size_t i = 0; i < joins.size(); ++i) {
    if (i > 0) text += " and ";
    const Binds& link = joins[i];
    append_identifier(text, search.trail.name(link.table1));
    text += '.';
    append_identifier(text, link.column1);
    text += " = ";
    append_identifier(text, search.trail.name(link.table2));
    text += '.';
    append_identifier(text, link.column2);
  }
}

}  // namespace varnek
