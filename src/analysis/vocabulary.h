#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/name_hash.h"
#include "kb/word.h"
#include "util/function_ref.h"

namespace varnek {

/// How a condition compares its column with its value.
enum class Comparison : std::uint8_t {
  kEqual,
  kGreater,
  kLess,
  kAtLeast,
  kAtMost,
  kNotEqual,
  kBetween,
  kContaining,
};

/// What a question computes over the values of one column.
enum class Aggregate : std::uint8_t {
  kNone,
  kAverage,
  kSum,
  kHighest,
  kLowest,
};

/// The column that a phrase names in one table (an index into the
/// vocabulary's tables).
struct ColumnOf {
  std::uint32_t table;
  Word column;
};

/// Everything one phrase of a question (one or more words, lower case) can be
/// in the extended language. A phrase may have several roles at once: "with"
/// is a linking word and, in many fact files, an alliance word.
struct Meaning {
  enum Role : std::uint16_t {
    kRowsPhrase = 1 << 0,   // Which, What, List, Show, and the listed phrases
    kCountPhrase = 1 << 1,  // How many, How much
    kLinking = 1 << 2,      // verbs, prepositions and the built-in linking words
    kAlliance = 1 << 3,
    kArticle = 1 << 4,
    kQsign = 1 << 5,
    kComparison = 1 << 6,
    kTable = 1 << 7,
    kColumn = 1 << 8,
    kColumnsPhrase = 1 << 9,  // What is, What are: chosen columns or an aggregate
    kAggregate = 1 << 10,     // average, sum, highest, ...
    kSortBy = 1 << 11,        // sorted by, ordered by
    kDirection = 1 << 12,     // ascending, descending
    kGroupBy = 1 << 13,       // per, for each
  };
  std::uint16_t roles = 0;
  bool is_or = false;                          // an alliance word that means "or"
  Comparison comparison = Comparison::kEqual;  // with kComparison
  Aggregate aggregate = Aggregate::kNone;      // with kAggregate
  bool descending = false;                     // with kDirection
  std::uint32_t table = 0;                     // with kTable: the table it names
  std::vector<ColumnOf> columns;               // with kColumn: one per table, in file order
  // For a single word: the most words of a phrase that begins with it. (A word
  // that only begins longer phrases is here too, with no role of its own.)
  std::uint32_t longest_phrase = 1;
  bool suggested = false;  // among the phrases Vocabulary::nearest() offers

  bool has(Role role) const { return (roles & role) != 0; }
};

/// The words of the extended language for one knowledge base: every phrase a
/// question may use, in lower case, with its meanings; the tables with their
/// default columns and `bind` facts. Built once per knowledge base, on first
/// use, and only read afterwards, so any number of threads may share it.
class Vocabulary {
 public:
  /// The vocabulary of `kb`, built on the first call for it.
  static const Vocabulary& of(const KnowledgeBase& kb);

  explicit Vocabulary(const KnowledgeBase& kb);

  /// The meanings of a lower-case phrase whose words are joined by single
  /// blanks (as QuestionWords::lowered_run gives it); nullptr when it has none.
  /// Every word that begins a phrase of several words has an entry, with
  /// the length of the longest such phrase.
  const Meaning* find(std::string_view phrase) const {
    auto found = meanings_.find(phrase);
    return found == meanings_.end() ? nullptr : &found->second;
  }

  std::size_t table_count() const { return tables_.size(); }
  /// The table's name as the knowledge base stores it.
  Word table_name(std::uint32_t table) const { return tables_[table].name; }
  /// The table's first default column; its text is empty when it has none.
  Word default_column(std::uint32_t table) const { return tables_[table].default_column; }
  /// The index of the table named `name`, or table_count() when there is none.
  std::uint32_t table_index(Word name) const;

  /// A `bind` fact of a table, seen from that table.
  struct Edge {
    std::uint32_t fact;   // its position among the `bind` facts
    std::uint32_t other;  // the table at the other end
  };
  /// The `bind` facts of a table with another table, in file order.
  std::span<const Edge> edges(std::uint32_t table) const { return tables_[table].edges; }
  const BindFact& bind(std::uint32_t fact) const { return binds_[fact]; }
  /// The indexes of a `bind` fact's first and second table.
  std::uint32_t bind_table1(std::uint32_t fact) const { return bind_tables_[fact].first; }
  std::uint32_t bind_table2(std::uint32_t fact) const { return bind_tables_[fact].second; }

  /// The known phrase nearest to `word` (lower case): at a Damerau-Levenshtein
  /// distance of at most 2 and less than half the word's length, the earliest
  /// of the nearest in the order of the fact file. Empty when none is that close.
  std::string_view nearest(std::string_view word) const;

 private:
  struct Table {
    Word name;
    Word default_column;
    std::vector<Edge> edges;
  };
  struct PhraseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return name_hash(text); }
  };

  Meaning& add(const std::string& phrase, bool suggest);
  void add_builtin_words();
  void add_listed_words(const KnowledgeBase& kb);
  void add_tables(const KnowledgeBase& kb);
  void add_columns(const KnowledgeBase& kb);
  // Gives every form of each name (by rank: the name, its alias words, with
  // blanks, plural and singular) to `assign` with the name's position.
  void add_name_forms(const std::vector<std::string_view>& names,
                      FunctionRef<void(Meaning& meaning, std::uint32_t name)> assign);
  void add_binds(const KnowledgeBase& kb);
  std::uint32_t add_bound_table(const KnowledgeBase& kb, const std::string& name);

  std::unordered_map<std::string, Meaning, PhraseHash, std::equal_to<>> meanings_;
  std::vector<std::string> suggestions_;  // the phrases nearest() offers, in order
  // The facts copied out of the knowledge base; the words above view them, so
  // they are filled once and never changed.
  std::vector<std::string> table_names_;
  std::vector<std::pair<std::string, std::string>> aliases_;  // word, name
  std::vector<ColumnFact> columns_;
  std::vector<ColumnFact> default_columns_;
  std::vector<BindFact> binds_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> bind_tables_;
  std::vector<Table> tables_;
  std::unordered_map<NameTable::Id, std::uint32_t> table_by_id_;
};

}  // namespace varnek
