#pragma once

#include <string_view>

#include "analysis/where.h"
#include "kb/search.h"
#include "text/tokeniser.h"

namespace varnek {

/// The question phrase at the front of `tokens`, and the tokens after it.
/// False when there is no token, or, after the "Unknown question: " message,
/// when the first token is not a `question` phrase.
bool determine_question(const Search& search, Tokens tokens, std::string_view& phrase,
                        Tokens& rest);

/// The tokens after a leading verb. False when the first token is no verb, or,
/// after the "Wrong syntax of question. " message, when there is no token.
bool determine_verb(const Search& search, Tokens tokens, Tokens& rest);

/// Fits the tokens of a question to its frame: question phrase, subject
/// conditions, verb, object conditions, question sign. The single token "quit"
/// gives the empty phrase and two empty lists. Returns false, after writing
/// "Format of question is not corect!.", when no reading fits.
/// The phrase and the records view `tokens`.
bool analysis(const Search& search, Tokens tokens, std::string_view& phrase, WhereList& subject,
              WhereList& object);

}  // namespace varnek
