/*
 * Joins the tables of an extended question pair by pair. For each pair, the walk of
 * construct_simple_bind is tried first; when it fails, a breadth-first search over the
 * vocabulary's bind facts finds the shortest chain between the two tables. ChainLists keeps the
 * search's per-table marks, queue and counter from call to call, and resizes them only when the
 * table count changes. The walked records then go through finish_parambind, as for a classic
 * question.
 */
#include "sql/join_chain.h"

#include <algorithm>

namespace varnek {

bool shortest_chain(const Search& search, const Vocabulary& vocabulary, std::uint32_t target,
                    std::uint32_t start, ChainLists& lists, BinderList& path) {
  // All marks are zero after a resize, so the counter can restart from zero.
  if (lists.reached_in.size() != vocabulary.table_count()) {
    lists.reached_in.assign(vocabulary.table_count(), 0);
    lists.reached_by.assign(vocabulary.table_count(), 0);
    lists.search_number = 0;
  }
  // Numbering the searches marks every table unreached at once.
  const std::uint32_t number = ++lists.search_number;
  lists.queue.clear();
  lists.queue.push_back(start);
  lists.reached_in[start] = number;
  // next is the head of the queue; the search stops as soon as the target is marked.
  for (std::size_t next = 0; next < lists.queue.size() && lists.reached_in[target] != number;
       ++next) {
    std::uint32_t table = lists.queue[next];
    for (const Vocabulary::Edge& edge : vocabulary.edges(table)) {
      // Only the first time a table is reached is recorded, so reached_by holds the last fact of a
      // shortest chain to it.
      if (lists.reached_in[edge.other] == number) continue;
      lists.reached_in[edge.other] = number;
      lists.reached_by[edge.other] = edge.fact;
      lists.queue.push_back(edge.other);
    }
  }
  if (lists.reached_in[target] != number) return false;
  // Back from the target, then turned round into walk order.
  const std::size_t path_start = path.size();
  // Each recorded fact leads back one table, towards start.
  for (std::uint32_t table = target; table != start;) {
    std::uint32_t fact = lists.reached_by[table];
    const BindFact& bind = vocabulary.bind(fact);
    std::uint32_t table1 = vocabulary.bind_table1(fact);
    std::uint32_t table2 = vocabulary.bind_table2(fact);
    path.push_back(Binds{search.trail.new_set(vocabulary.table_name(table1)), bind.column1,
                         search.trail.new_set(vocabulary.table_name(table2)), bind.column2});
    // The facts keep their own orientation, so the step goes to whichever end is not the current
    // table.
    table = table == table1 ? table2 : table1;
  }
  // Trace from the test: with start g and target a, the records are gathered as y–a, then y–g, and
  // after the reversal they run y–g, then y–a.
  std::reverse(path.begin() + static_cast<std::ptrdiff_t>(path_start), path.end());
  return true;
}

bool join_by_chains(const Search& search, const Vocabulary& vocabulary, const NameList& tables,
                    ChainLists& lists, std::pair<Word, Word>& unjoined) {
  BinderList& walked = lists.join.walked;
  walked.clear();
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    const std::size_t path_start = walked.size();
    // tables[i] is the target and tables[i + 1] the start, both for the walk and for
    // shortest_chain.
    bool joined = construct_simple_bind(search, search.trail.new_set(tables[i]),
                                        search.trail.new_set(tables[i + 1]), walked);
    if (!joined) {
      // A walk that failed leaves the records of its way behind.
      walked.resize(path_start);
      joined = shortest_chain(search, vocabulary, vocabulary.table_index(tables[i]),
                              vocabulary.table_index(tables[i + 1]), lists, walked);
    }
    if (!joined) {
      // The list runs against the question's order; the pair is named in it.
      unjoined = {tables[i + 1], tables[i]};
      return false;
    }
    // The walk and the chain both end up reversed in place, in the same way bind_for_tables treats
    // its walks.
    std::reverse(walked.begin() + static_cast<std::ptrdiff_t>(path_start), walked.end());
  }
  // With a single table the loop does not run, walked stays empty, and the FROM list comes from
  // the table alone.
  finish_parambind(search, tables, lists.join);
  return true;
}

}  // namespace varnek
