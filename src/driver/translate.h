#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"

namespace varnek {

/// Translates one question on its own. The stages write their messages (why a
/// question does not translate, for example) to `messages`; nothing else is
/// written there. Returns the statement, or nullopt when the question does not
/// translate. `trail` is emptied first, so nothing of an earlier question
/// survives; it keeps its storage for the next one.
///
/// `kb` is only read: any number of threads may translate at once on the same
/// knowledge base, each with its own trail and console.
std::optional<std::string> translate(const KnowledgeBase& kb, Console& messages, Trail& trail,
                                     std::string_view question);

/// As above, with the statement written into `sql` (whose storage is kept for
/// the next question); returns false when the question does not translate,
/// and `sql` then holds nothing of use.
bool translate(const KnowledgeBase& kb, Console& messages, Trail& trail, std::string_view question,
               std::string& sql);

}  // namespace varnek
