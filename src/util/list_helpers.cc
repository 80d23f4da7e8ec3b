#include "util/list_helpers.h"

namespace varnek {
namespace {

// Puts every element of `list` that `is_member` does not find in the
// accumulator in front of it; a found element is a repetition and is dropped.
template <class T, class IsMember>
std::vector<T> unique_into(const std::vector<T>& list, std::vector<T> accumulator,
                           IsMember is_member) {
  for (const T& element : list) {
    if (!is_member(element, accumulator)) accumulator.insert(accumulator.begin(), element);
  }
  return accumulator;
}

}  // namespace

bool member(const std::string& element, const NameList& list, FunctionRef<bool()> k) {
  for (const std::string& head : list) {
    if (head == element && k()) return true;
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

NameList uniqueslist(const NameList& list, NameList accumulator) {
  return unique_into(list, std::move(accumulator), [](const std::string& e, const NameList& in) {
    return member(e, in, [] { return true; });
  });
}

BinderList uniqueslist(Trail& trail, const BinderList& list, BinderList accumulator) {
  return unique_into(list, std::move(accumulator), [&trail](const Binds& e, const BinderList& in) {
    return member(trail, e, in, [] { return true; });
  });
}

}  // namespace varnek
