#include "kb/knowledge_base.h"

#include <algorithm>
#include <utility>

namespace varnek {
namespace {

bool contains(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

const std::vector<std::string>& KnowledgeBase::words(FactKind kind) const {
  switch (kind) {
    case FactKind::kQuestion:
      return questions_;
    case FactKind::kPreposition:
      return prepositions_;
    case FactKind::kQsign:
      return qsigns_;
    case FactKind::kVerb:
      return verbs_;
    case FactKind::kAlliance:
      return alliances_;
    default:
      return tables_;
  }
}

std::vector<std::string>& KnowledgeBase::words_of(FactKind kind) {
  return const_cast<std::vector<std::string>&>(std::as_const(*this).words(kind));
}

void KnowledgeBase::append_word(FactKind kind, std::string word) {
  words_of(kind).push_back(std::move(word));
}

void KnowledgeBase::append_table(std::string table) { tables_.push_back(std::move(table)); }

void KnowledgeBase::append_column(ColumnFact fact) { columns_.push_back(std::move(fact)); }

void KnowledgeBase::append_default_column(ColumnFact fact) {
  default_columns_.push_back(std::move(fact));
}

void KnowledgeBase::append_bind(BindFact fact) {
  binds_by_table1_[fact.table1].push_back(binds_.size());
  binds_by_table2_[fact.table2].push_back(binds_.size());
  binds_.push_back(std::move(fact));
}

bool KnowledgeBase::each_bind(const Trail& trail, TableRef table, const BindIndex& index,
                              FunctionRef<bool(const BindFact&)> visit) const {
  if (!trail.is_set(table)) {
    for (const BindFact& fact : binds_) {
      if (visit(fact)) return true;
    }
    return false;
  }
  auto listed = index.find(trail.name(table));
  if (listed == index.end()) return false;
  for (std::size_t position : listed->second) {
    if (visit(binds_[position])) return true;
  }
  return false;
}

bool KnowledgeBase::is_question(std::string_view word) const { return contains(questions_, word); }

bool KnowledgeBase::is_preposition(std::string_view word) const {
  return contains(prepositions_, word);
}

bool KnowledgeBase::is_qsign(std::string_view word) const { return contains(qsigns_, word); }

bool KnowledgeBase::is_verb(std::string_view word) const { return contains(verbs_, word); }

bool KnowledgeBase::is_alliance(std::string_view word) const { return contains(alliances_, word); }

bool KnowledgeBase::each_question(FunctionRef<bool(const std::string&)> k) const {
  for (const std::string& phrase : questions_) {
    if (k(phrase)) return true;
  }
  return false;
}

bool KnowledgeBase::match_table(Trail& trail, TableRef table, FunctionRef<bool()> k) const {
  for (const std::string& name : tables_) {
    std::size_t mark = trail.mark();
    if (trail.match_name(table, name) && k()) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::tables_of_column(Trail& trail, std::string_view column,
                                     FunctionRef<bool(TableRef)> k) const {
  for (const ColumnFact& fact : columns_) {
    if (fact.column != column) continue;
    std::size_t mark = trail.mark();
    if (k(trail.new_set(fact.table))) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::check_column(Trail& trail, TableRef table, std::string_view column,
                                 FunctionRef<bool()> k) const {
  for (const ColumnFact& fact : columns_) {
    if (fact.column != column) continue;
    std::size_t mark = trail.mark();
    if (trail.match_name(table, fact.table) && k()) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::default_columns(Trail& trail, TableRef table,
                                    FunctionRef<bool(const std::string&)> k) const {
  for (const ColumnFact& fact : default_columns_) {
    std::size_t mark = trail.mark();
    if (trail.match_name(table, fact.table) && k(fact.column)) return true;
    trail.undo_to(mark);
  }
  return false;
}

bool KnowledgeBase::binds_between(
    Trail& trail, TableRef table1, TableRef table2,
    FunctionRef<bool(const std::string&, const std::string&)> k) const {
  auto offer = [&](const BindFact& fact) {
    std::size_t mark = trail.mark();
    if (trail.match_name(table2, fact.table2) && trail.match_name(table1, fact.table1) &&
        k(fact.column1, fact.column2)) {
      return true;
    }
    trail.undo_to(mark);
    return false;
  };
  if (trail.is_set(table2)) return each_bind(trail, table2, binds_by_table2_, offer);
  return each_bind(trail, table1, binds_by_table1_, offer);
}

bool KnowledgeBase::binds_from(
    Trail& trail, TableRef table1,
    FunctionRef<bool(const std::string&, TableRef, const std::string&)> k) const {
  return each_bind(trail, table1, binds_by_table1_, [&](const BindFact& fact) {
    std::size_t mark = trail.mark();
    if (trail.match_name(table1, fact.table1) &&
        k(fact.column1, trail.new_set(fact.table2), fact.column2)) {
      return true;
    }
    trail.undo_to(mark);
    return false;
  });
}

bool KnowledgeBase::binds_to(
    Trail& trail, TableRef table2,
    FunctionRef<bool(TableRef, const std::string&, const std::string&)> k) const {
  return each_bind(trail, table2, binds_by_table2_, [&](const BindFact& fact) {
    std::size_t mark = trail.mark();
    if (trail.match_name(table2, fact.table2) &&
        k(trail.new_set(fact.table1), fact.column1, fact.column2)) {
      return true;
    }
    trail.undo_to(mark);
    return false;
  });
}

std::size_t KnowledgeBase::size() const {
  return questions_.size() + prepositions_.size() + qsigns_.size() + verbs_.size() +
         alliances_.size() + tables_.size() + columns_.size() + default_columns_.size() +
         binds_.size();
}

}  // namespace varnek
