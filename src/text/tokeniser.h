#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kb/knowledge_base.h"

namespace varnek {

/// The tokens of one question, in text order.
using TokenList = std::vector<std::string>;

/// Splits a question into tokens. At every position the first `question`
/// phrase (in file order) that the remaining text begins with is one token;
/// otherwise the front-token reading takes the next name, number or sign.
/// Empty phrases are skipped, since they would match without consuming
/// anything. Never fails; a text of blanks only gives the empty list.
TokenList tokeniser(const KnowledgeBase& kb, std::string_view text);

}  // namespace varnek
