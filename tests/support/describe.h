#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/where.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"
#include "text/tokeniser.h"

namespace varnek::support {

/// A record as "(table,column,value,alliance)", an unset table as "_".
inline std::string describe(const Trail& trail, const Where& w) {
  std::string table = trail.is_set(w.table) ? std::string(trail.name(w.table)) : "_";
  return "(" + table + "," + std::string(w.column.text) + "," + std::string(w.value) + "," +
         std::string(w.alliance) + ")";
}

/// The records of a list, described one after the other.
inline std::string describe(const Trail& trail, const WhereList& records) {
  std::string text;
  for (const Where& w : records) text += describe(trail, w);
  return text;
}

/// The tokens of `text`, in a list of their own.
inline TokenList tokens_of(const KnowledgeBase& kb, std::string_view text) {
  TokenList tokens;
  tokeniser(kb, text, tokens);
  return tokens;
}

/// Tokens joined by single blanks.
inline std::string join(Tokens tokens) {
  std::string text;
  for (const Word& t : tokens) {
    if (!text.empty()) text += ' ';
    text += t.text;
  }
  return text;
}

/// The texts of tokens, in order.
inline std::vector<std::string> texts(Tokens tokens) {
  std::vector<std::string> texts;
  for (const Word& t : tokens) texts.emplace_back(t.text);
  return texts;
}

/// Texts as the tokeniser gives them, each with its name number in `kb`. The
/// tokens view `texts`, which must outlive them.
inline TokenList words(const KnowledgeBase& kb, const std::vector<std::string>& texts) {
  TokenList tokens;
  for (const std::string& t : texts) tokens.push_back(kb.word(t));
  return tokens;
}

}  // namespace varnek::support
