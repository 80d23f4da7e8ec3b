#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "kb/term_reader.h"

namespace varnek::support {

/// A knowledge base loaded from fact-file text, one fact per line. A bad line
/// fails the test; the facts before it are kept.
inline KnowledgeBase kb_from_facts(std::string_view facts) {
  KnowledgeBase kb;
  FactError error = read_fact_text(
      fact_type(), facts, [&kb](const Value& fact) { RNT_Assertz(fact_type(), fact, kb); });
  EXPECT_FALSE(error) << "fact text line " << error.line << ": run-time error " << error.number;
  return kb;
}

/// The shipped sample fact file.
inline std::string sample_fact_file() {
  return std::string(VARNEK_SOURCE_DIR) + "/sample/varnek.dba";
}

/// The fact file of the lending library, which chooses the extended language.
inline std::string library_fact_file() {
  return std::string(VARNEK_SOURCE_DIR) + "/tests/postgres/extended/varnek.dba";
}

/// The text of the shipped sample fact file.
inline std::string sample_fact_text() {
  std::ifstream in(sample_fact_file(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The knowledge base of the shipped sample fact file.
inline KnowledgeBase sample_kb() { return kb_from_facts(sample_fact_text()); }

/// Every fact of the store as "kind|field|field...", kind by kind in functor
/// order, each kind in file order; of the `language` facts only the language
/// they leave, and only when it is the extended one.
inline std::vector<std::string> facts_of(const KnowledgeBase& kb) {
  static const char* const kWordKinds[] = {"question", "preposition", "qsign", "verb", "alliance"};
  std::vector<std::string> facts;
  for (int kind = 1; kind <= 5; ++kind) {
    for (const std::string& word : kb.words(static_cast<FactKind>(kind))) {
      facts.push_back(std::string(kWordKinds[kind - 1]) + "|" + word);
    }
  }
  for (const std::string& table : kb.tables()) facts.push_back("table|" + table);
  for (const ColumnFact& f : kb.column_facts())
    facts.push_back("column|" + f.table + "|" + f.column);
  for (const ColumnFact& f : kb.default_column_facts()) {
    facts.push_back("default_column|" + f.table + "|" + f.column);
  }
  for (const BindFact& f : kb.bind_facts()) {
    facts.push_back("bind|" + f.table1 + "|" + f.column1 + "|" + f.table2 + "|" + f.column2);
  }
  if (kb.extended_language()) facts.push_back("language|extended");
  for (const AliasFact& f : kb.alias_facts()) facts.push_back("alias|" + f.word + "|" + f.name);
  return facts;
}

}  // namespace varnek::support
