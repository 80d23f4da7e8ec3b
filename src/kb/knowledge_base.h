#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kb/fact_chain.h"
#include "kb/lazy_slot.h"
#include "kb/name_table.h"
#include "kb/store.h"
#include "kb/table_ref.h"
#include "kb/word.h"
#include "util/function_ref.h"

namespace varnek {

/// The kinds of fact, numbered as their functors are in the fact file.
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
  kLanguage = 10,  // the question language: "classic" (the default) or "extended"
  kAlias = 11,     // a word that names a table or column in the extended language
};

/// A `column` or `default_column` fact: the table has (or defaults to) the column.
struct ColumnFact {
  std::string table;
  std::string column;
  bool operator==(const ColumnFact&) const = default;
};

/// A `bind` fact: the first table's column equals the second table's column.
struct BindFact {
  std::string table1;
  std::string column1;
  std::string table2;
  std::string column2;
  bool operator==(const BindFact&) const = default;
};

/// An `alias` fact: the word names the table or column `name` in questions of
/// the extended language.
struct AliasFact {
  std::string word;
  std::string name;
  bool operator==(const AliasFact&) const = default;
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
/// Facts are indexed by their names: a lookup given a table reference or a
/// name walks only the facts with that name, in file order. A table reference
/// given to a lookup must be set: reading an unset one raises its run-time
/// error (1040), as everywhere. Names handed to continuations are views into
/// the store, valid as long as it lives.
class KnowledgeBase {
 public:
  // Loading: appends one fact at the end of its kind's sequence.
  // Names come with their hashes (a plain name is hashed on the spot).
  void append_word(FactKind kind, const HashedName& word);  // kinds 1 to 5
  void append_table(const HashedName& table);
  void append_column(const HashedName& table, const HashedName& column);
  void append_default_column(const HashedName& table, const HashedName& column);
  void append_bind(const HashedName& table1, const HashedName& column1, const HashedName& table2,
                   const HashedName& column2);
  /// REQUIRES: `language` is "classic" or "extended" (the reader refuses any other).
  void append_language(std::string_view language);
  void append_alias(const HashedName& word, const HashedName& name);

  /// Makes room for `count` distinct names, a guess from the size of the
  /// facts to come, so that the name table need not grow on the way.
  void reserve_names(std::size_t count) { names_.reserve(count); }

  /// A hint that a fact naming `name` will be appended soon: its lookup is
  /// started early, so that its memory is at hand by then.
  void prefetch(const HashedName& name) const { names_.prefetch(name.hash); }

  // Lookups by name number. A question's words are looked up once (word()),
  // and every later test of them compares numbers.

  /// `text` with its number, kNoName when no fact holds that name. The text
  /// of the result is `text` itself.
  Word word(std::string_view text) const { return Word{text, names_.id_of(text)}; }

  // Plain tests on a word: true iff a fact of the kind holds exactly it.
  bool is_question(Word word) const { return has_word(FactKind::kQuestion, word.id); }
  bool is_preposition(Word word) const { return has_word(FactKind::kPreposition, word.id); }
  bool is_qsign(Word word) const { return has_word(FactKind::kQsign, word.id); }
  bool is_verb(Word word) const { return has_word(FactKind::kVerb, word.id); }
  bool is_alliance(Word word) const { return has_word(FactKind::kAlliance, word.id); }

  /// The table that `word` names: the one of the `table` facts named exactly
  /// `word`, or else the one named `word` + "s". Its number is kNoName when
  /// there is neither. The text of a table found is the stored name.
  Word table_of_word(Word word) const;

  /// Offers, as a fresh set reference, the table of every `column` fact whose
  /// column is `column`.
  bool tables_of_column(Trail& trail, Word column, FunctionRef<bool(TableRef table)> k) const;

  /// Offers every `column` fact whose column is `column` and whose table `table` matches.
  bool check_column(Trail& trail, TableRef table, Word column, FunctionRef<bool()> k) const;

  /// The first non-empty `question` phrase, in file order, that `text` begins
  /// with, byte for byte, as the word at the front of `text`: its text views
  /// `text`, and its number is the phrase's. False when there is none.
  /// Inline: the tokeniser asks at every token, and most tokens begin with a
  /// byte that no phrase begins with, which is answered here without a call.
  bool question_prefix(std::string_view text, Word& phrase) const {
    if (text.empty() || !question_first_bytes_[static_cast<unsigned char>(text.front())]) {
      return false;
    }
    return phrase_at_front(text, phrase);
  }

  /// Offers every `table` fact whose table `table` matches.
  bool match_table(Trail& trail, TableRef table, FunctionRef<bool()> k) const;

  /// Offers the column of every `default_column` fact whose table `table` matches.
  bool default_columns(Trail& trail, TableRef table,
                       FunctionRef<bool(std::string_view column)> k) const;

  /// Offers the two columns of every `bind` fact whose second table `table2`
  /// and first table `table1` match, tested in that order.
  bool binds_between(Trail& trail, TableRef table1, TableRef table2,
                     FunctionRef<bool(std::string_view column1, std::string_view column2)> k) const;

  /// Offers every `bind` fact whose first table `table1` matches.
  bool binds_from(
      Trail& trail, TableRef table1,
      FunctionRef<bool(std::string_view column1, TableRef table2, std::string_view column2)> k)
      const;

  /// Offers every `bind` fact whose second table `table2` matches.
  bool binds_to(
      Trail& trail, TableRef table2,
      FunctionRef<bool(TableRef table1, std::string_view column1, std::string_view column2)> k)
      const;

  /// True iff the questions are read in the extended language: the fact file
  /// holds language("extended"). Of several `language` facts the last one
  /// wins; without any the language is the classic one.
  bool extended_language() const { return extended_language_; }

  /// Offers, in file order, the name of every `alias` fact whose word is
  /// exactly `word` (byte for byte).
  bool names_of_alias(Word word, FunctionRef<bool(std::string_view name)> k) const;

  // Copies of the stored facts, in file order, for checks and tests.
  /// REQUIRES: `kind` is one of the one-word kinds 1 to 5.
  std::vector<std::string> words(FactKind kind) const;
  std::vector<std::string> tables() const;
  std::vector<ColumnFact> column_facts() const;
  std::vector<ColumnFact> default_column_facts() const;
  std::vector<BindFact> bind_facts() const;
  std::vector<AliasFact> alias_facts() const;

  /// The total number of facts of every kind.
  std::size_t size() const;

  /// Where the extended language keeps the index of words it builds from
  /// these facts on first use (analysis/vocabulary.h).
  /// REQUIRES: no fact is appended after that first use.
  const LazySlot& vocabulary_slot() const { return vocabulary_slot_; }

 private:
  using Id = NameTable::Id;
  struct ColumnRow {
    Id table;
    Id column;
  };
  struct AliasRow {
    Id word;
    Id name;
  };
  struct BindRow {
    Id table1;
    Id column1;
    Id table2;
    Id column2;
  };

  // question_prefix() for a text whose first byte begins some phrase.
  bool phrase_at_front(std::string_view text, Word& phrase) const;
  bool has_word(FactKind kind, Id word) const {
    return word < word_kinds_.size() && (word_kinds_[word] >> (static_cast<int>(kind) - 1) & 1u);
  }
  bool is_table(Id name) const;
  Word stored(Id id) const { return Word{name(id), id}; }
  bool each_matching(Trail& trail, TableRef table, const FactChain& chain,
                     FunctionRef<bool(std::uint32_t)> offer) const;
  std::string_view name(Id id) const { return names_.name(id); }
  // The table number of the name `table`, given it when it has none yet.
  std::uint32_t table_number(Id table);
  // A name that stands as a table in a fact: its number and its table number.
  struct TableName {
    Id id;
    std::uint32_t number;
  };
  // Interns and numbers the table name `table`. The facts of one table
  // usually come together, so the table of the fact before is tried first.
  TableName table_name(const HashedName& table);
  // Records `table` as the plural of its name without the final "s".
  void note_plural(Id table);

  NameTable names_;
  Store<Id> words_[5];              // kinds 1 to 5, in file order
  Store<std::uint8_t> word_kinds_;  // per name: bit (kind - 1) for each word kind it is
  // By first byte: the distinct lengths of the phrases that begin with it,
  // ascending. Only those lengths are looked up at a word: with many phrases
  // of many lengths, most lengths belong to phrases that cannot match there.
  std::array<std::vector<std::uint32_t>, 256> question_lengths_;
  std::bitset<256> question_first_bytes_;  // the first bytes of the phrases
  Store<std::uint32_t> first_question_;    // per name: its first question position
  // Every name that stands as a table in a fact has a table number too, in
  // order of first appearance; the indexes by table are keyed by it, so they
  // are as long as the schema rather than the whole name table.
  Store<std::uint32_t> table_numbers_;  // per name: its table number, or FactChain::kEnd
  std::uint32_t table_count_ = 0;
  TableName last_table_{0, FactChain::kEnd};  // none yet while its number is kEnd
  std::uint32_t last_table_hash_ = 0;         // the hash of its name
  Store<Id> tables_;
  // Per name: the name + "s" when that stands as a table in some fact
  // (kNoName when none does), so that a singular word finds its table without
  // building the plural's text. Built as table numbers are given.
  Store<Id> plural_tables_;
  FactChain tables_by_number_;
  Store<ColumnRow> columns_;
  FactChain columns_by_table_number_;
  FactChain columns_by_name_;
  Store<ColumnRow> default_columns_;
  FactChain default_columns_by_table_number_;
  Store<BindRow> binds_;
  FactChain binds_by_table1_number_;
  FactChain binds_by_table2_number_;
  std::size_t language_facts_ = 0;
  bool extended_language_ = false;
  Store<AliasRow> aliases_;
  FactChain aliases_by_word_;
  LazySlot vocabulary_slot_;
};

}  // namespace varnek
