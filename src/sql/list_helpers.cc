#include "sql/list_helpers.h"

#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace varnek {
namespace {

// Lists up to this length are searched element by element.
constexpr std::size_t kShortList = 16;

// The names and columns of a join record whose tables are both set. The names
// are views into the trail's cells, which stay put until the question ends.
using BindsKey = std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>;

bool tables_set(const Trail& trail, const BinderList& list) {
  for (const Binds& b : list) {
    if (!trail.is_set(b.table1) || !trail.is_set(b.table2)) return false;
  }
  return true;
}

BindsKey key_of(const Trail& trail, const Binds& b) {
  return {trail.name(b.table1), b.column1, trail.name(b.table2), b.column2};
}

// Puts every element of `list` that `is_member` does not find in the
// accumulator in front of it; a found element is a repetition and is dropped.
template <class T, class IsMember>
std::vector<T> unique_into(const std::vector<T>& list, std::vector<T> accumulator,
                           IsMember is_member) {
  accumulator.reserve(accumulator.size() + list.size());
  for (const T& element : list) {
    if (!is_member(element, accumulator)) accumulator.insert(accumulator.begin(), element);
  }
  return accumulator;
}

}  // namespace

bool member(Word element, const NameList& list, FunctionRef<bool()> k) {
  for (Word head : list) {
    if (head.text == element.text && k()) return true;
  }
  return false;
}

bool member(Trail& trail, const Binds& element, const BinderList& list, FunctionRef<bool()> k) {
  for (const Binds& head : list) {
    std::size_t mark = trail.mark();
    if (binds_equal(trail, head, element) && k()) return true;
    trail.undo_to(mark);
  }
  return false;
}

// For strings, membership is plain equality, so a hash set of what the
// accumulator holds answers it at once; walking the accumulator for every
// element would make long lists (a join walk of many tables) quadratic. The
// lists of a question are a handful of names, walked without building a set.
NameList uniqueslist(const NameList& list, NameList accumulator) {
  if (list.size() + accumulator.size() <= kShortList) {
    return unique_into(list, std::move(accumulator), [](Word e, const NameList& in) {
      return member(e, in, [] { return true; });
    });
  }
  std::unordered_set<std::string_view> held;
  for (Word name : accumulator) held.insert(name.text);
  NameList added;
  for (Word element : list) {
    if (held.insert(element.text).second) added.push_back(element);
  }
  // Each new element went in front of the ones before it.
  return concatlist(added, std::move(accumulator));
}

// With every table set, comparing two records binds nothing and is equality of
// their four names, so an ordered set of those answers membership as above.
// An unset table makes the comparison bind it, and the first record it matches
// in the accumulator decides the binding: then the walk is kept.
BinderList uniqueslist(Trail& trail, const BinderList& list, BinderList accumulator) {
  if (list.size() + accumulator.size() > kShortList && tables_set(trail, list) &&
      tables_set(trail, accumulator)) {
    std::set<BindsKey> held;
    for (const Binds& b : accumulator) held.insert(key_of(trail, b));
    BinderList added;
    for (const Binds& element : list) {
      if (held.insert(key_of(trail, element)).second) added.push_back(element);
    }
    return concatlist(added, std::move(accumulator));
  }
  return unique_into(list, std::move(accumulator), [&trail](const Binds& e, const BinderList& in) {
    return member(trail, e, in, [] { return true; });
  });
}

}  // namespace varnek
