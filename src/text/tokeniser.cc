#include "text/tokeniser.h"

#include "text/scanner.h"
#include "text/strings.h"

namespace varnek {
namespace {

// The phrase rule: the first non-empty `question` phrase, in file order,
// that `rest` begins with becomes the next token.
bool take_phrase(const KnowledgeBase& kb, std::string_view& rest, TokenList& tokens) {
  Word phrase;
  if (!kb.question_prefix(rest, phrase)) return false;
  tokens.push_back(phrase);
  rest.remove_prefix(PSTR_str_l_io(phrase.text));
  return true;
}

}  // namespace

void tokeniser(const KnowledgeBase& kb, std::string_view text, TokenList& tokens) {
  tokens.clear();
  std::string_view rest = text;
  for (;;) {
    if (take_phrase(kb, rest, tokens)) continue;
    std::string_view token;
    if (!PSTR_fr_tok_ioo(rest, token, rest)) return;
    tokens.push_back(kb.word(token));
  }
}

}  // namespace varnek
