#pragma once

#include <string_view>
#include <vector>

#include "kb/binds.h"
#include "kb/table_ref.h"
#include "kb/word.h"
#include "util/function_ref.h"

namespace varnek {

/// Table names of one question, with their numbers, as its table references
/// hold them. Names are compared by their text.
using NameList = std::vector<Word>;

/// Offers each element of `list` with the text of `element`, in list order, to `k`;
/// returns true as soon as `k` does, false when no (further) equal element exists.
bool member(Word element, const NameList& list, FunctionRef<bool()> k);

/// As above for join records, compared by binds_equal (list element first).
/// Bindings made by a comparison stay while `k` runs and are undone when `k`
/// or the comparison fails.
bool member(Trail& trail, const Binds& element, const BinderList& list, FunctionRef<bool()> k);

/// The elements of `first` in reverse order, followed by `second` unchanged.
template <class T>
std::vector<T> concatlist(const std::vector<T>& first, std::vector<T> second) {
  std::vector<T> result;
  result.reserve(first.size() + second.size());
  result.assign(first.rbegin(), first.rend());
  result.insert(result.end(), std::make_move_iterator(second.begin()),
                std::make_move_iterator(second.end()));
  return result;
}

/// As above, into `result` (emptied first, its storage kept).
/// REQUIRES: `result` is neither `first` nor `second`.
template <class T>
void concatlist(const std::vector<T>& first, const std::vector<T>& second, std::vector<T>& result) {
  result.assign(first.rbegin(), first.rend());
  result.insert(result.end(), second.begin(), second.end());
}

/// `accumulator` after every element of `list` not already in it has been put
/// in front of it, in list order. With an empty accumulator: the distinct
/// elements in reverse order of first occurrence.
NameList uniqueslist(const NameList& list, NameList accumulator);
BinderList uniqueslist(Trail& trail, const BinderList& list, BinderList accumulator);

}  // namespace varnek
