/*
 * Keeps the facts of the fact file as interned name numbers, one sequence per kind in file order,
 * and builds indexes as each fact is appended so that lookups walk only the facts that can match.
 * Appending interns names in `names_` and gives every name that stands as a table a dense table
 * number on first appearance. It then files the fact's position in `FactChain` indexes keyed by
 * table number or by name number. A lookup turns its `TableRef` or `Word` into those numbers and
 * walks one chain in file order: it marks the `Trail` before each offer and undoes to that mark
 * when the continuation declines. Question phrases get extra indexes by first byte and by length,
 * so prefixes can be matched. The copy functions rebuild strings from the numbers.
 */
#include "kb/knowledge_base.h"

#include <algorithm>

namespace varnek {
namespace {

// Maps the one-word kinds 1 to 5 onto 0 to 4, which is both the index into `words_` and the bit in
// `word_kinds_`. For example, kVerb (4) gives 3.
int word_index(FactKind kind) { return static_cast<int>(kind) - 1; }

}  // namespace

void KnowledgeBase::append_word(FactKind kind, const HashedName& hashed) {
  Id id = names_.intern(hashed);
  std::string_view word = hashed.text;
  Store<Id>& words = words_[word_index(kind)];
  // New slots start at 0, meaning the name is of no word kind yet, so `has_word` stays false for
  // names that appear only in other facts.
  if (id >= word_kinds_.size()) word_kinds_.resize(id + 1, 0);
  word_kinds_[id] |= static_cast<std::uint8_t>(1u << word_index(kind));
  // An empty phrase is stored and counted but kept out of the prefix indexes: it has no first
  // byte, and a length of 0 would match every text.
  if (kind == FactKind::kQuestion && !word.empty()) {
    if (id >= first_question_.size()) first_question_.resize(id + 1, FactChain::kEnd);
    // Only the first occurrence of a phrase keeps its position. A second "In" leaves the earlier
    // one in place, so `phrase_at_front` ranks a phrase by where it first appears.
    if (first_question_[id] == FactChain::kEnd) {
      // Taken before the push_back at the end of this method, so this is exactly the index that
      // this word receives in `words`.
      first_question_[id] = static_cast<std::uint32_t>(words.size());
    }
    question_first_bytes_.set(static_cast<unsigned char>(word.front()));
    auto length = static_cast<std::uint32_t>(word.size());
    std::vector<std::uint32_t>& lengths =
        question_lengths_[static_cast<unsigned char>(word.front())];
    // The lengths per first byte stay sorted and distinct. "In" and then "In which" under 'I' give
    // {2, 8`}`, and a second "In" finds 2 and inserts nothing. The order lets `phrase_at_front`
    // stop early.
    auto at = std::lower_bound(lengths.begin(), lengths.end(), length);
    if (at == lengths.end() || *at != length) lengths.insert(at, length);
  }
  words.push_back(id);
}

void KnowledgeBase::append_table(const HashedName& table) {
  TableName name = table_name(table);
  // Each `table` fact gets its own position, so a table listed twice is offered twice by
  // `match_table`.
  tables_by_number_.add(name.number, static_cast<std::uint32_t>(tables_.size()));
  tables_.push_back(name.id);
}

void KnowledgeBase::append_column(const HashedName& table, const HashedName& column) {
  TableName name = table_name(table);
  ColumnRow row{name.id, names_.intern(column)};
  auto position = static_cast<std::uint32_t>(columns_.size());
  // Indexed two ways: by table number for `check_column`, and by the column's name number for
  // `tables_of_column`.
  columns_by_table_number_.add(name.number, position);
  columns_by_name_.add(row.column, position);
  columns_.push_back(row);
}

void KnowledgeBase::append_default_column(const HashedName& table, const HashedName& column) {
  TableName name = table_name(table);
  ColumnRow row{name.id, names_.intern(column)};
  default_columns_by_table_number_.add(name.number,
                                       static_cast<std::uint32_t>(default_columns_.size()));
  default_columns_.push_back(row);
}

void KnowledgeBase::append_bind(const HashedName& table1, const HashedName& column1,
                                const HashedName& table2, const HashedName& column2) {
  // Interned in the order of the fact, so that names are numbered in the
  // order they first appear.
  TableName name1 = table_name(table1);
  Id column1_id = names_.intern(column1);
  TableName name2 = table_name(table2);
  BindRow row{name1.id, column1_id, name2.id, names_.intern(column2)};
  auto position = static_cast<std::uint32_t>(binds_.size());
  // Filed under both ends, so that `binds_from` can walk by the first table and `binds_to` and
  // `binds_between` can walk by the second.
  binds_by_table1_number_.add(name1.number, position);
  binds_by_table2_number_.add(name2.number, position);
  binds_.push_back(row);
}

void KnowledgeBase::append_language(std::string_view language) {
  // Counted only for `size()`. The setting itself is kept in one flag, which the last `language`
  // fact decides.
  ++language_facts_;
  extended_language_ = language == "extended";
}

void KnowledgeBase::append_alias(const HashedName& word, const HashedName& name) {
  AliasRow row{names_.intern(word), names_.intern(name)};
  // The target name is interned too, so it gets a number even when no other fact holds it, as
  // "person" does in the tests.
  aliases_by_word_.add(row.word, static_cast<std::uint32_t>(aliases_.size()));
  aliases_.push_back(row);
}

std::uint32_t KnowledgeBase::table_number(Id table) {
  if (table >= table_numbers_.size()) table_numbers_.resize(table + 1, FactChain::kEnd);
  // kEnd marks a name that has no table number yet. Any other value is returned unchanged, so a
  // name is numbered only once.
  if (table_numbers_[table] != FactChain::kEnd) return table_numbers_[table];
  // The numbers run 0, 1, 2, … in order of first appearance, which keeps the chains keyed by table
  // number as long as the schema rather than the whole name table.
  table_numbers_[table] = table_count_++;
  // Runs only when the number is first given, so each table name is checked for a plural once.
  note_plural(table);
  return table_numbers_[table];
}

void KnowledgeBase::note_plural(Id table) {
  std::string_view plural = name(table);
  // Only a name ending in 's' is a plural here. For example, "shops" records the singular "shop".
  if (!plural.ends_with('s')) return;
  // Copied: interning may move the bytes the view points into.
  std::string singular(plural.substr(0, plural.size() - 1));
  // Interning the singular gives it a number even if no fact holds it. That way `word("shop")` has
  // an id that `table_of_word` can map back to "shops".
  Id id = names_.intern(singular);
  if (id >= plural_tables_.size()) plural_tables_.resize(id + 1, kNoName);
  plural_tables_[id] = table;
}

KnowledgeBase::TableName KnowledgeBase::table_name(const HashedName& table) {
  // A cache of the previous fact's table. The hash is compared first because it is cheap, and the
  // text is compared after it so that a hash collision cannot return the wrong table.
  if (last_table_.number != FactChain::kEnd && last_table_hash_ == table.hash &&
      name(last_table_.id) == table.text) {
    return last_table_;
  }
  Id id = names_.intern(table);
  // `table_number` may intern a singular through `note_plural`, so this name's id is taken before
  // that call.
  last_table_ = TableName{id, table_number(id)};
  last_table_hash_ = table.hash;
  return last_table_;
}

// A name counts as a table only if a `table` fact holds it. Names that appear only in `column`,
// `default_column` or `bind` facts also get table numbers, but they have no entry in
// `tables_by_number_`.
bool KnowledgeBase::is_table(Id name) const {
  return name < table_numbers_.size() && table_numbers_[name] != FactChain::kEnd &&
         tables_by_number_.first(table_numbers_[name]) != FactChain::kEnd;
}

// The exact name is tried first, then the plural. For "shop", `plural_tables_` gives the id of
// "shops`"`, and if that is a table the stored text "shops" comes back.
Word KnowledgeBase::table_of_word(Word word) const {
  if (is_table(word.id)) return stored(word.id);
  if (word.id < plural_tables_.size() && is_table(plural_tables_[word.id])) {
    return stored(plural_tables_[word.id]);
  }
  return Word{word.text, kNoName};
}

// Tries each distinct length recorded for the text's first byte in ascending order, and keeps the
// prefix whose first question position is smallest. With the phrases "", "In", "In which" and the
// text "In which shops", the lengths {2, 8`}` find "In" at position 1 and "In which" at position
// 2, so "In" wins.
bool KnowledgeBase::phrase_at_front(std::string_view text, Word& phrase) const {
  std::uint32_t best = FactChain::kEnd;
  std::uint32_t best_length = 0;
  for (std::uint32_t length : question_lengths_[static_cast<unsigned char>(text.front())]) {
    // The lengths are ascending, so every later one is longer than the text as well.
    if (length > text.size()) break;
    Id id = names_.id_of(text.substr(0, length));
    // A prefix that is a name of some other kind has kEnd here, which is never less than `best`,
    // so it is passed over.
    if (id < first_question_.size() && first_question_[id] < best) {
      best = first_question_[id];
      best_length = length;
    }
  }
  if (best == FactChain::kEnd) return false;
  // The text views the caller's input, while the number comes from the stored question at the
  // winning position.
  phrase = Word{text.substr(0, best_length), words_[word_index(FactKind::kQuestion)][best]};
  return true;
}

// Offers, in file order, each fact that `chain` files under the table that
// `table` names. Reading the name of an unset reference raises its run-time
// error.
bool KnowledgeBase::each_matching(Trail& trail, TableRef table, const FactChain& chain,
                                  FunctionRef<bool(std::uint32_t)> offer) const {
  // A name given as plain text (only tests do) is looked up here.
  Word held = trail.word(table);
  // Reading a held name through `trail.word` is where an unset reference raises its error.
  Id id = held.id != kNoName ? held.id : word(held.text).id;
  // A name that was never given a table number is filed under no table-keyed chain, so nothing can
  // match.
  if (id >= table_numbers_.size()) return false;
  // Every fact of the chain names this very table, so matching it would bind
  // nothing: only what the offer binds is undone.
  for (std::uint32_t p = chain.first(table_numbers_[id]); p != FactChain::kEnd; p = chain.next(p)) {
    std::size_t mark = trail.mark();
    if (offer(p)) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::match_table(Trail& trail, TableRef table, FunctionRef<bool()> k) const {
  // A `table` fact holds nothing beyond its table, so the position is ignored and the continuation
  // takes no arguments.
  return each_matching(trail, table, tables_by_number_, [&](std::uint32_t) { return k(); });
}

bool KnowledgeBase::tables_of_column(Trail& trail, Word column,
                                     FunctionRef<bool(TableRef)> k) const {
  // kNoName means no fact holds this name at all, so no `column` fact can have it.
  if (column.id == kNoName) return false;
  for (std::uint32_t p = columns_by_name_.first(column.id); p != FactChain::kEnd;
       p = columns_by_name_.next(p)) {
    std::size_t mark = trail.mark();
    // Each table is handed over as a new set reference. If the continuation declines, undoing to
    // the mark drops that reference again.
    if (k(trail.new_set(stored(columns_[p].table)))) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::check_column(Trail& trail, TableRef table, Word column,
                                 FunctionRef<bool()> k) const {
  if (column.id == kNoName) return false;
  const Id id = column.id;
  // Walks every column of the table and filters by name number. For "goods", the columns name,
  // vendor and price are walked, and only price is offered.
  return each_matching(trail, table, columns_by_table_number_,
                       [&](std::uint32_t p) { return columns_[p].column == id && k(); });
}

bool KnowledgeBase::default_columns(Trail& trail, TableRef table,
                                    FunctionRef<bool(std::string_view)> k) const {
  return each_matching(trail, table, default_columns_by_table_number_,
                       [&](std::uint32_t p) { return k(name(default_columns_[p].column)); });
}

bool KnowledgeBase::binds_between(Trail& trail, TableRef table1, TableRef table2,
                                  FunctionRef<bool(std::string_view, std::string_view)> k) const {
  // Walks by the second table, then tests the fact's first table against `table1`. Anything
  // `match_name` binds is undone together with the declined offer.
  return each_matching(trail, table2, binds_by_table2_number_, [&](std::uint32_t p) {
    const BindRow& row = binds_[p];
    return trail.match_name(table1, stored(row.table1)) && k(name(row.column1), name(row.column2));
  });
}

bool KnowledgeBase::binds_from(
    Trail& trail, TableRef table1,
    FunctionRef<bool(std::string_view, TableRef, std::string_view)> k) const {
  return each_matching(trail, table1, binds_by_table1_number_, [&](std::uint32_t p) {
    const BindRow& row = binds_[p];
    // The fact's second table is handed over as a fresh set reference, bound only within this
    // offer.
    return k(name(row.column1), trail.new_set(stored(row.table2)), name(row.column2));
  });
}

bool KnowledgeBase::binds_to(
    Trail& trail, TableRef table2,
    FunctionRef<bool(TableRef, std::string_view, std::string_view)> k) const {
  return each_matching(trail, table2, binds_by_table2_number_, [&](std::uint32_t p) {
    const BindRow& row = binds_[p];
    return k(trail.new_set(stored(row.table1)), name(row.column1), name(row.column2));
  });
}

bool KnowledgeBase::names_of_alias(Word word, FunctionRef<bool(std::string_view)> k) const {
  if (word.id == kNoName) return false;
  for (std::uint32_t p = aliases_by_word_.first(word.id); p != FactChain::kEnd;
       p = aliases_by_word_.next(p)) {
    // No trail is involved because alias lookups bind nothing. The walk stops at the first name
    // the continuation takes.
    if (k(name(aliases_[p].name))) return true;
  }
  return false;
}

std::vector<std::string> KnowledgeBase::words(FactKind kind) const {
  std::vector<std::string> words;
  // Empty and duplicate words are kept exactly as they were appended.
  for (Id id : words_[word_index(kind)]) words.emplace_back(name(id));
  return words;
}

std::vector<std::string> KnowledgeBase::tables() const {
  std::vector<std::string> tables;
  for (Id id : tables_) tables.emplace_back(name(id));
  return tables;
}

std::vector<ColumnFact> KnowledgeBase::column_facts() const {
  std::vector<ColumnFact> facts;
  for (const ColumnRow& row : columns_)
    facts.push_back({std::string(name(row.table)), std::string(name(row.column))});
  return facts;
}

std::vector<ColumnFact> KnowledgeBase::default_column_facts() const {
  std::vector<ColumnFact> facts;
  for (const ColumnRow& row : default_columns_)
    facts.push_back({std::string(name(row.table)), std::string(name(row.column))});
  return facts;
}

std::vector<BindFact> KnowledgeBase::bind_facts() const {
  std::vector<BindFact> facts;
  for (const BindRow& row : binds_) {
    facts.push_back({std::string(name(row.table1)), std::string(name(row.column1)),
                     std::string(name(row.table2)), std::string(name(row.column2))});
  }
  return facts;
}

std::vector<AliasFact> KnowledgeBase::alias_facts() const {
  std::vector<AliasFact> facts;
  for (const AliasRow& row : aliases_)
    facts.push_back({std::string(name(row.word)), std::string(name(row.name))});
  return facts;
}

std::size_t KnowledgeBase::size() const {
  std::size_t words = 0;
  // Counts every appended fact, including duplicates and `language` facts. For one table, three
  // aliases and one language fact, the result is 5.
  for (const Store<Id>& kind : words_) words += kind.size();
  return words + tables_.size() + columns_.size() + default_columns_.size() + binds_.size() +
         language_facts_ + aliases_.size();
}

}  // namespace varnek
