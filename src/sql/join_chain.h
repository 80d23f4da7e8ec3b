#pragma once

#include <cstdint>
#include <vector>

#include "analysis/vocabulary.h"
#include "kb/search.h"
#include "sql/joins.h"

namespace varnek {

/// The lists of the join step of an extended question. The caller keeps them
/// from one question to the next, so that their storage is reused.
struct ChainLists {
  JoinLists join;
  // The breadth-first search: per table, the question's number when it was
  // reached, and the fact it was reached by; the tables in the order reached.
  std::vector<std::uint32_t> reached_in;
  std::vector<std::uint32_t> reached_by;
  std::vector<std::uint32_t> queue;
  std::uint32_t search_number = 0;
};

/// The shortest chain of `bind` facts from table `start` to table `target`
/// (indexes into the vocabulary's tables), each fact usable in either
/// direction, added to `path` in walk order as join records in the facts' own
/// orientation. Of chains equally short, the one found first when every
/// table's facts are followed in file order. False when there is none.
bool shortest_chain(const Search& search, const Vocabulary& vocabulary, std::uint32_t target,
                    std::uint32_t start, ChainLists& lists, BinderList& path);

/// As construct_parambind, into `lists.join`, with each neighbouring pair of
/// `tables` joined by the walk or, when the walk fails, by the shortest chain.
/// False when a pair has no chain; `unjoined` then holds that pair, in the
/// order the question names them (the reverse of `tables`).
bool join_by_chains(const Search& search, const Vocabulary& vocabulary, const NameList& tables,
                    ChainLists& lists, std::pair<Word, Word>& unjoined);

}  // namespace varnek
