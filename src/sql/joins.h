#pragma once

#include <string>

#include "kb/binds.h"
#include "kb/search.h"
#include "sql/list_helpers.h"

namespace varnek {

// Legacy names, in plain words ("bind": a join between two tables):
//   simple_bind            a direct join between two tables
//   construct_simple_bind  the walk of joins from one table to another
//   bind_for_tables        the joins that connect a list of tables
//   get_tables_list        the tables that a list of joins passes through
//   construct_parambind    the joins and the FROM list of the question's tables
//   construct_bind         the join conditions as text

/// A join record that links tables `a` and `b` directly: the first `bind` fact
/// from `a` to `b`, or else the first from `b` to `a`. False when none exists.
bool simple_bind(const Search& search, TableRef a, TableRef b, Binds& link);

/// A neighbour of table `x` and the join record that links them: the first
/// `bind` fact with `x` as first table, or else the first with `x` as second.
/// False when `x` stands in no `bind` fact.
bool simple_bind_neighbour(const Search& search, TableRef x, TableRef& neighbour, Binds& link);

/// The walk from table `start` towards table `target`: at each table a direct
/// link to the target ends the walk, otherwise it moves on to the table's
/// neighbour. The path lists the records in walk order. False when the walk
/// reaches a table without neighbour or comes back to a table it has passed.
/// The records are added at the end of `path`.
bool construct_simple_bind(const Search& search, TableRef target, TableRef start, BinderList& path);

/// The join records for a table-name list: each neighbouring pair joined by its
/// own walk (target the earlier name), each path reversed. False when a walk fails.
bool bind_for_tables(const Search& search, const NameList& tables, BinderList& joins);

/// For each join record in order: its second table's name, then its first's,
/// into `names` (emptied first, its storage kept).
void get_tables_list(const Search& search, const BinderList& joins, NameList& names);

/// The lists of the join step for one question. The caller keeps them from one
/// question to the next, so that their storage is reused.
struct JoinLists {
  BinderList walked;       // every walk's records, in order
  NameList walked_tables;  // the tables of those records
  NameList passed;         // the tables walked through, then the question's own
  BinderList joins;        // the result: the distinct join records
  NameList from;           // the result: the FROM list
};

/// The distinct join records and the FROM list (the question's tables and every
/// table a walk passed through, each once), in `lists.joins` and `lists.from`,
/// with every list taken from `lists`. False when two tables cannot be joined.
bool construct_parambind(const Search& search, const NameList& tables, JoinLists& lists);

/// The results of construct_parambind from the walks' records in
/// `lists.walked`, each walk's path reversed, and the question's tables.
void finish_parambind(const Search& search, const NameList& tables, JoinLists& lists);

/// Appends the join conditions to `text`, separated by " and ".
void append_bind(const Search& search, const BinderList& joins, std::string& text);

}  // namespace varnek
