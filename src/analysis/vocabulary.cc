/*
 * Builds, once per knowledge base, the map from lower-case phrases to their meanings, plus the
 * tables with their default columns and bind edges. The constructor fills it in a fixed order:
 * alias facts first, since name forms read them, then listed words, table names, column names,
 * built-in words and bind facts. Each phrase goes through add(), which merges roles into one entry
 * per phrase, records on its first word how long a phrase may be, and appends it once to the
 * suggestions, so nearest() prefers phrases added earlier. Name forms are assigned rank by rank,
 * so a stronger form of one name beats a weaker form of another.
 */
#include "analysis/vocabulary.h"

#include <algorithm>
#include <memory>

#include "text/question_words.h"
#include "text/word_forms.h"

namespace varnek {
namespace {

// comparison and aggregate are only read for words whose role is kComparison or kAggregate; the
// defaults fill the other entries.
struct BuiltinWord {
  std::string_view phrase;
  std::uint16_t role;
  Comparison comparison = Comparison::kEqual;
  Aggregate aggregate = Aggregate::kNone;
};

// The words every extended question may use, whatever the fact file lists.
constexpr BuiltinWord kBuiltinWords[] = {
    {"which", Meaning::kRowsPhrase},
    {"what", Meaning::kRowsPhrase},
    {"list", Meaning::kRowsPhrase},
    {"show", Meaning::kRowsPhrase},
    {"how many", Meaning::kCountPhrase},
    {"how much", Meaning::kCountPhrase},
    {"has", Meaning::kLinking},
    {"have", Meaning::kLinking},
    {"had", Meaning::kLinking},
    {"is", Meaning::kLinking},
    {"are", Meaning::kLinking},
    {"was", Meaning::kLinking},
    {"were", Meaning::kLinking},
    {"in", Meaning::kLinking},
    {"of", Meaning::kLinking},
    {"by", Meaning::kLinking},
    {"from", Meaning::kLinking},
    {"for", Meaning::kLinking},
    {"on", Meaning::kLinking},
    {"at", Meaning::kLinking},
    {"to", Meaning::kLinking},
    {"with", Meaning::kLinking},
    {"that", Meaning::kLinking},
    {"which", Meaning::kLinking},
    {"who", Meaning::kLinking},
    {"contain", Meaning::kLinking},
    {"contains", Meaning::kLinking},
    {"include", Meaning::kLinking},
    {"includes", Meaning::kLinking},
    {"belong", Meaning::kLinking},
    {"belongs", Meaning::kLinking},
    {"and", Meaning::kAlliance},
    {"or", Meaning::kAlliance},
    {"the", Meaning::kArticle},
    {"a", Meaning::kArticle},
    {"an", Meaning::kArticle},
    {"all", Meaning::kArticle},
    {"?", Meaning::kQsign},
    {"over", Meaning::kComparison, Comparison::kGreater},
    {"above", Meaning::kComparison, Comparison::kGreater},
    {"more than", Meaning::kComparison, Comparison::kGreater},
    {"greater than", Meaning::kComparison, Comparison::kGreater},
    {"under", Meaning::kComparison, Comparison::kLess},
    {"below", Meaning::kComparison, Comparison::kLess},
    {"less than", Meaning::kComparison, Comparison::kLess},
    {"fewer than", Meaning::kComparison, Comparison::kLess},
    {"at least", Meaning::kComparison, Comparison::kAtLeast},
    {"at most", Meaning::kComparison, Comparison::kAtMost},
    {"not", Meaning::kComparison, Comparison::kNotEqual},
    {"between", Meaning::kComparison, Comparison::kBetween},
    {"containing", Meaning::kComparison, Comparison::kContaining},
    {"what is", Meaning::kColumnsPhrase},
    {"what are", Meaning::kColumnsPhrase},
    {"average", Meaning::kAggregate, Comparison::kEqual, Aggregate::kAverage},
    {"mean", Meaning::kAggregate, Comparison::kEqual, Aggregate::kAverage},
    {"sum", Meaning::kAggregate, Comparison::kEqual, Aggregate::kSum},
    {"highest", Meaning::kAggregate, Comparison::kEqual, Aggregate::kHighest},
    {"largest", Meaning::kAggregate, Comparison::kEqual, Aggregate::kHighest},
    {"maximum", Meaning::kAggregate, Comparison::kEqual, Aggregate::kHighest},
    {"lowest", Meaning::kAggregate, Comparison::kEqual, Aggregate::kLowest},
    {"smallest", Meaning::kAggregate, Comparison::kEqual, Aggregate::kLowest},
    {"minimum", Meaning::kAggregate, Comparison::kEqual, Aggregate::kLowest},
    {"sorted by", Meaning::kSortBy},
    {"ordered by", Meaning::kSortBy},
    {"ascending", Meaning::kDirection},
    {"descending", Meaning::kDirection},
    {"per", Meaning::kGroupBy},
    {"for each", Meaning::kGroupBy},
};

// Roles whose words a user may mistype and be told about.
constexpr std::uint16_t kSuggestedRoles =
    Meaning::kRowsPhrase | Meaning::kCountPhrase | Meaning::kLinking | Meaning::kComparison |
    Meaning::kColumnsPhrase | Meaning::kAggregate | Meaning::kSortBy | Meaning::kDirection |
    Meaning::kGroupBy;

// Listed question words that are count phrases get kCountPhrase; every other listed question word
// gets kRowsPhrase.
bool is_count_phrase(std::string_view phrase) {
  return phrase == "how many" || phrase == "how much";
}

// How strongly a form names what it names: when two names share a form, the
// stronger one has it (a table's own name over another's plural).
enum FormRank { kExactName, kAliasWord, kBlanksForName, kPluralOrSingular, kRanks };

// The forms of a name by rank: as it is; with its underscores as blanks; the
// plural and the singulars of both. (Alias words come from `alias` facts.)
void add_forms_of(std::string_view name, std::vector<std::string> (&forms)[kRanks]) {
  // For "order_item" this gives the exact form "order_item" and the blank form "order item"; each
  // then adds its plural and singulars to the weakest rank.
  std::string exact = lowered_phrase(name);
  std::string blanks(name);
  std::replace(blanks.begin(), blanks.end(), '_', ' ');
  blanks = lowered_phrase(blanks);
  // Reads exact and blanks before they are moved out below. A name without underscores yields the
  // same forms twice, which add() and the assign callbacks absorb.
  for (const std::string* form : {&exact, &blanks}) {
    forms[kPluralOrSingular].push_back(plural_of(*form));
    singulars_of(*form, forms[kPluralOrSingular]);
  }
  forms[kExactName].push_back(std::move(exact));
  forms[kBlanksForName].push_back(std::move(blanks));
}

}  // namespace

// The slot keeps the built vocabulary, so the lambda only constructs one when the slot has none
// yet.
const Vocabulary& Vocabulary::of(const KnowledgeBase& kb) {
  return kb.vocabulary_slot().get<Vocabulary>(
      [&] { return std::make_shared<const Vocabulary>(kb); });
}

Vocabulary::Vocabulary(const KnowledgeBase& kb) {
  // Aliases are copied first because add_name_forms(), called from add_tables() and add_columns(),
  // reads aliases_.
  for (const AliasFact& alias : kb.alias_facts()) aliases_.emplace_back(alias.word, alias.name);
  add_listed_words(kb);
  add_tables(kb);
  add_columns(kb);
  add_builtin_words();
  add_binds(kb);
}

Meaning& Vocabulary::add(const std::string& phrase, bool suggest) {
  // operator[] makes an empty entry on first sight; later adds of the same phrase return that
  // entry, so roles accumulate.
  Meaning& meaning = meanings_[phrase];
  const std::size_t blank = phrase.find(' ');
  if (blank != std::string::npos) {
    // The phrase's first word says how far a question must look from it.
    Meaning& first = meanings_[phrase.substr(0, blank)];
    // "more than" has one blank, so 2 words, and the entry for "more" gets longest_phrase max(1,
    // 2) = 2, even if "more" has no role itself.
    auto words = static_cast<std::uint32_t>(1 + std::count(phrase.begin(), phrase.end(), ' '));
    first.longest_phrase = std::max(first.longest_phrase, words);
  }
  // A phrase is suggested at most once, in the order it was first added with suggest set; a later
  // add without suggest leaves it suggested.
  if (suggest && !meaning.suggested) {
    meaning.suggested = true;
    suggestions_.push_back(phrase);
  }
  return meaning;
}

void Vocabulary::add_builtin_words() {
  for (const BuiltinWord& word : kBuiltinWords) {
    // Alliance words, articles and the question sign are outside kSuggestedRoles, so they are
    // never offered as corrections.
    Meaning& meaning = add(std::string(word.phrase), (word.role & kSuggestedRoles) != 0);
    meaning.roles |= word.role;
    // "which" appears twice in the table; its two roles are ORed into one entry.
    if (word.role == Meaning::kComparison) meaning.comparison = word.comparison;
    if (word.role == Meaning::kAggregate) meaning.aggregate = word.aggregate;
    if (word.phrase == "descending") meaning.descending = true;
    if (word.phrase == "or") meaning.is_or = true;
  }
}

void Vocabulary::add_listed_words(const KnowledgeBase& kb) {
  for (const std::string& word : kb.words(FactKind::kQuestion)) {
    std::string phrase = lowered_phrase(word);
    if (phrase.empty()) continue;
    add(phrase, true).roles |=
        is_count_phrase(phrase) ? Meaning::kCountPhrase : Meaning::kRowsPhrase;
  }
  for (FactKind kind : {FactKind::kPreposition, FactKind::kVerb}) {
    for (const std::string& word : kb.words(kind)) {
      std::string phrase = lowered_phrase(word);
      if (!phrase.empty()) add(phrase, true).roles |= Meaning::kLinking;
    }
  }
  for (const std::string& word : kb.words(FactKind::kAlliance)) {
    std::string phrase = lowered_phrase(word);
    if (phrase.empty()) continue;
    // Alliance and question-sign words are registered without being suggested.
    Meaning& meaning = add(phrase, false);
    meaning.roles |= Meaning::kAlliance;
    if (phrase == "or") meaning.is_or = true;
  }
  for (const std::string& word : kb.words(FactKind::kQsign)) {
    std::string phrase = lowered_phrase(word);
    if (!phrase.empty()) add(phrase, false).roles |= Meaning::kQsign;
  }
}

void Vocabulary::add_tables(const KnowledgeBase& kb) {
  table_names_ = kb.tables();
  for (const std::string& name : table_names_) {
    // Two stored names may resolve to the same table; the id check keeps one entry each, in the
    // order of the table facts.
    Word stored = kb.table_of_word(kb.word(name));
    if (table_by_id_.contains(stored.id)) continue;
    table_by_id_.emplace(stored.id, static_cast<std::uint32_t>(tables_.size()));
    tables_.push_back(Table{stored, Word{}, {}});
  }
  std::vector<std::string_view> names;
  for (const Table& table : tables_) names.push_back(table.name.text);
  add_name_forms(names, [](Meaning& meaning, std::uint32_t t) {
    // The first table to claim a phrase keeps it; since ranks run strongest first, a table's own
    // name beats another table's plural.
    if (meaning.has(Meaning::kTable)) return;
    meaning.roles |= Meaning::kTable;
    meaning.table = t;
  });
  default_columns_ = kb.default_column_facts();
  for (const ColumnFact& fact : default_columns_) {
    std::uint32_t t = table_index(kb.word(fact.table));
    // Only the first default-column fact per table is kept; facts for unknown tables (index equal
    // to tables_.size()) are skipped.
    if (t == tables_.size() || !tables_[t].default_column.text.empty()) continue;
    tables_[t].default_column = kb.word(fact.column);
  }
}

void Vocabulary::add_columns(const KnowledgeBase& kb) {
  columns_ = kb.column_facts();
  std::vector<std::string_view> names;
  std::vector<std::uint32_t> tables;
  // names and tables run in parallel, so the callback's index c finds both the column fact and its
  // table.
  for (const ColumnFact& fact : columns_) {
    names.push_back(fact.column);
    tables.push_back(table_index(kb.word(fact.table)));
  }
  add_name_forms(names, [&](Meaning& meaning, std::uint32_t c) {
    const std::uint32_t t = tables[c];
    auto same_table = [t](const ColumnOf& column) { return column.table == t; };
    // A phrase keeps one column per table, the first reached in rank order; forms of columns whose
    // table is unknown still get an entry from add() but no column role.
    if (t == tables_.size() ||
        std::any_of(meaning.columns.begin(), meaning.columns.end(), same_table)) {
      return;
    }
    meaning.roles |= Meaning::kColumn;
    meaning.columns.push_back(ColumnOf{t, kb.word(columns_[c].column)});
  });
}

void Vocabulary::add_name_forms(const std::vector<std::string_view>& names,
                                FunctionRef<void(Meaning& meaning, std::uint32_t name)> assign) {
  // Holds the forms of one name only; it is cleared before each name.
  std::vector<std::string> by_rank[kRanks];
  // Rank by rank, so that a stronger form of one name wins over a weaker one
  // of another, whatever their order in the file.
  for (int rank = 0; rank < kRanks; ++rank) {
    for (std::uint32_t n = 0; n < names.size(); ++n) {
      for (auto& forms_of_rank : by_rank) forms_of_rank.clear();
      // Alias words come from alias facts whose name matches this name exactly, lowered like every
      // other form.
      if (rank == kAliasWord) {
        for (const auto& [word, name] : aliases_) {
          if (name == names[n]) by_rank[kAliasWord].push_back(lowered_phrase(word));
        }
      } else {
        add_forms_of(names[n], by_rank);
      }
      for (const std::string& form : by_rank[rank]) {
        // Only forms of the current rank are assigned; empty forms are skipped.
        if (!form.empty()) assign(add(form, true), n);
      }
    }
  }
}

void Vocabulary::add_binds(const KnowledgeBase& kb) {
  binds_ = kb.bind_facts();
  for (std::uint32_t fact = 0; fact < binds_.size(); ++fact) {
    std::uint32_t t1 = add_bound_table(kb, binds_[fact].table1);
    std::uint32_t t2 = add_bound_table(kb, binds_[fact].table2);
    // bind_tables_ gets an entry for every fact, self-binds included, so bind_table1() and
    // bind_table2() index it by fact position.
    bind_tables_.emplace_back(t1, t2);
    // A table bound to itself leads nowhere else: no chain passes through it.
    if (t1 == t2) continue;
    // Each bind is stored from both ends, so either table can reach the other.
    tables_[t1].edges.push_back(Edge{fact, t2});
    tables_[t2].edges.push_back(Edge{fact, t1});
  }
}

std::uint32_t Vocabulary::add_bound_table(const KnowledgeBase& kb, const std::string& name) {
  // A table named only in `bind` facts is no table word, but a chain may pass it.
  Word word = kb.word(name);
  // A missing table gets index tables_.size(), which is exactly where the push below puts it.
  std::uint32_t t = table_index(word);
  if (t != tables_.size()) return t;
  table_by_id_.emplace(word.id, t);
  tables_.push_back(Table{word, Word{}, {}});
  return t;
}

std::uint32_t Vocabulary::table_index(Word name) const {
  auto found = table_by_id_.find(name.id);
  return found == table_by_id_.end() ? static_cast<std::uint32_t>(tables_.size()) : found->second;
}

std::string_view Vocabulary::nearest(std::string_view word) const {
  // Starting at 3 admits only distances of 2 or less; each match lowers the bound, and the strict
  // comparison keeps the earliest phrase among ties.
  std::string_view best;
  std::size_t best_distance = 3;
  for (const std::string& phrase : suggestions_) {
    std::size_t distance = word_distance(word, phrase, best_distance - 1);
    // The distance must be under half the word's length: "shp" at distance 1 passes (2 < 3), "sh"
    // at distance 1 does not (2 < 2 fails).
    if (distance < best_distance && 2 * distance < word.size()) {
      best = phrase;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace varnek
