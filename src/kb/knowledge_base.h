#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kb/table_ref.h"
#include "util/function_ref.h"

namespace varnek {

/// The nine kinds of fact, numbered as their functors are in the fact file.
enum class FactKind : int {
  kQuestion = 1,
  kPreposition = 2,
  kQsign = 3,
  kVerb = 4,
  kAlliance = 5,
  kTable = 6,
  kColumn = 7,
  kDefaultColumn = 8,
  kBind = 9,
};

/// A `column` or `default_column` fact: the table has (or defaults to) the column.
struct ColumnFact {
  std::string table;
  std::string column;
};

/// A `bind` fact: the first table's column equals the second table's column.
struct BindFact {
  std::string table1;
  std::string column1;
  std::string table2;
  std::string column2;
};

/// The facts loaded from the fact file, one sequence per kind in file order,
/// and every lookup the program makes on them.
///
/// Lookups that offer alternatives take a continuation. Each matching fact is
/// offered in file order; when the continuation returns false the table
/// bindings it caused are undone and the next fact is tried. The lookup returns
/// true as soon as a continuation does (the commit, which keeps the bindings)
/// and false when the facts are used up.
///
/// A `bind` lookup given a set table visits only the facts that name that table
/// in the field it matches, still in file order: the other facts could only fail
/// to match without binding anything, and a join walk along a long chain of
/// tables would otherwise read every fact at every step.
class KnowledgeBase {
 public:
  // Loading: appends one fact at the end of its kind's sequence.
  void append_word(FactKind kind, std::string word);  // kinds 1 to 5
  void append_table(std::string table);
  void append_column(ColumnFact fact);
  void append_default_column(ColumnFact fact);
  void append_bind(BindFact fact);

  // Plain tests: true iff a fact of the kind holds exactly `word`.
  bool is_question(std::string_view word) const;
  bool is_preposition(std::string_view word) const;
  bool is_qsign(std::string_view word) const;
  bool is_verb(std::string_view word) const;
  bool is_alliance(std::string_view word) const;

  /// Offers the phrase of every `question` fact in order.
  bool each_question(FunctionRef<bool(const std::string& phrase)> k) const;

  /// Offers every `table` fact whose table `table` matches.
  bool match_table(Trail& trail, TableRef table, FunctionRef<bool()> k) const;

  /// Offers, as a fresh set reference, the table of every `column` fact whose
  /// column is `column`.
  bool tables_of_column(Trail& trail, std::string_view column,
                        FunctionRef<bool(TableRef table)> k) const;

  /// Offers every `column` fact whose column is `column` and whose table `table` matches.
  bool check_column(Trail& trail, TableRef table, std::string_view column,
                    FunctionRef<bool()> k) const;

  /// Offers the column of every `default_column` fact whose table `table` matches.
  bool default_columns(Trail& trail, TableRef table,
                       FunctionRef<bool(const std::string& column)> k) const;

  /// Offers the two columns of every `bind` fact whose second table `table2`
  /// and first table `table1` match, tested in that order.
  bool binds_between(
      Trail& trail, TableRef table1, TableRef table2,
      FunctionRef<bool(const std::string& column1, const std::string& column2)> k) const;

  /// Offers every `bind` fact whose first table `table1` matches.
  bool binds_from(
      Trail& trail, TableRef table1,
      FunctionRef<bool(const std::string& column1, TableRef table2, const std::string& column2)> k)
      const;

  /// Offers every `bind` fact whose second table `table2` matches.
  bool binds_to(
      Trail& trail, TableRef table2,
      FunctionRef<bool(TableRef table1, const std::string& column1, const std::string& column2)> k)
      const;

  const std::vector<std::string>& questions() const { return questions_; }
  /// The facts of one kind, in file order.
  /// REQUIRES: `kind` is one of the one-word kinds 1 to 5.
  const std::vector<std::string>& words(FactKind kind) const;
  const std::vector<std::string>& tables() const { return tables_; }
  const std::vector<ColumnFact>& column_facts() const { return columns_; }
  const std::vector<ColumnFact>& default_column_facts() const { return default_columns_; }
  const std::vector<BindFact>& bind_facts() const { return binds_; }
  /// The total number of facts of every kind.
  std::size_t size() const;

 private:
  // The positions in binds_ of the facts whose first (or second) table has a name.
  using BindIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

  std::vector<std::string>& words_of(FactKind kind);

  // Offers to `visit`, in file order, the `bind` facts a lookup given `table` must
  // try: those listed under its name in `index` when it is set, else every one.
  // Returns true as soon as `visit` does.
  bool each_bind(const Trail& trail, TableRef table, const BindIndex& index,
                 FunctionRef<bool(const BindFact&)> visit) const;

  std::vector<std::string> questions_;
  std::vector<std::string> prepositions_;
  std::vector<std::string> qsigns_;
  std::vector<std::string> verbs_;
  std::vector<std::string> alliances_;
  std::vector<std::string> tables_;
  std::vector<ColumnFact> columns_;
  std::vector<ColumnFact> default_columns_;
  std::vector<BindFact> binds_;
  BindIndex binds_by_table1_;
  BindIndex binds_by_table2_;
};

}  // namespace varnek
