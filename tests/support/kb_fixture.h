#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "kb/term_reader.h"
#include "support/temp_dir.h"
#include "text/char_class.h"

namespace varnek::support {

/// A knowledge base loaded from fact-file text, one fact per line.
inline KnowledgeBase kb_from_facts(std::string_view facts) {
  CH_Init();
  TempDir dir;
  KnowledgeBase kb;
  RNT_Consult(fact_type(), dir.write("facts.dba", facts), kb);
  return kb;
}

/// The shipped sample fact file.
inline std::string sample_fact_file() {
  return std::string(VARNEK_SOURCE_DIR) + "/sample/varnek.dba";
}

/// The knowledge base of the shipped sample fact file.
inline KnowledgeBase sample_kb() {
  std::ifstream in(sample_fact_file(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return kb_from_facts(text);
}

}  // namespace varnek::support
