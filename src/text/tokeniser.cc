#include "text/tokeniser.h"

#include "text/scanner.h"
#include "text/strings.h"

namespace varnek {
namespace {

// The phrase rule: the first non-empty `question` phrase, in file order,
// that `rest` begins with becomes the next token.
bool take_phrase(const KnowledgeBase& kb, std::string_view& rest, TokenList& tokens) {
  std::string_view phrase;
  if (!kb.question_prefix(rest, phrase)) return false;
  std::string front;
  std::string_view after;
  PSTR_fr_str(PSTR_str_l_io(phrase), rest, front, after);
  tokens.push_back(std::move(front));
  rest = after;
  return true;
}

}  // namespace

TokenList tokeniser(const KnowledgeBase& kb, std::string_view text) {
  TokenList tokens;
  tokens.reserve(16);
  std::string_view rest = text;
  for (;;) {
    if (take_phrase(kb, rest, tokens)) continue;
    std::string token;
    if (!PSTR_fr_tok_ioo(rest, token, rest)) return tokens;
    tokens.push_back(std::move(token));
  }
}

}  // namespace varnek
