#pragma once

#include <string>
#include <string_view>

#include "kb/knowledge_base.h"

namespace varnek {

/// Translates `question` by the extended rules: plural and singular table
/// words in any letter case, values of several words, comparisons, counts and
/// joins along the shortest chain of `bind` facts. Returns true with the
/// statement in `sql`, or false with one line (no line break) saying why in
/// `why`: the word that no reading can go on from, or the two tables that
/// cannot be joined.
///
/// `kb` is only read: any number of threads may translate at once on the same
/// knowledge base.
bool translate_extended(const KnowledgeBase& kb, std::string_view question, std::string& sql,
                        std::string& why);

}  // namespace varnek
