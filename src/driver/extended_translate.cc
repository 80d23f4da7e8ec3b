#include "driver/extended_translate.h"

#include "text/scanner.h"

namespace varnek {

bool translate_extended(const KnowledgeBase& kb, std::string_view question, std::string& sql,
                        std::string& why) {
  (void)kb;
  sql.clear();
  // The readings come in the next steps; until then every question is refused
  // on its first word.
  std::string_view word;
  std::string_view rest;
  if (!PSTR_fr_tok_ioo(question, word, rest)) word = question;
  why = "Unknown word \"";
  why += word;
  why += "\".";
  return false;
}

}  // namespace varnek
