#pragma once

#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"
#include "kb/word.h"

namespace varnek {

/// The tokens of one question, in text order, each with its name number.
using TokenList = std::vector<Word>;

/// Splits a question into tokens. At every position the first `question`
/// phrase (in file order) that the remaining text begins with is one token;
/// otherwise the front-token reading takes the next name, number or sign.
/// Empty phrases are skipped, since they would match without consuming
/// anything. Never fails; a text of blanks only gives the empty list.
/// Each token is looked up in the knowledge base once, here; its text views
/// `text`, so the tokens are valid as long as the question is. The tokens go
/// into `tokens`, emptied first; its storage is kept for the next question.
void tokeniser(const KnowledgeBase& kb, std::string_view text, TokenList& tokens);

}  // namespace varnek
