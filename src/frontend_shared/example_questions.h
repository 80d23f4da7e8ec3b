#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend_shared/database_outline.h"
#include "kb/knowledge_base.h"

namespace varnek {

/// The most example questions offered.
inline constexpr std::size_t kMaxExamples = 5;

/// Up to kMaxExamples questions about the fact file's own tables, columns and
/// binds, in the language the fact file chooses, each of which translates:
/// a join along the first bind between two tables, a condition on a column, a
/// count per group, an average, chosen columns in order, a count and plain
/// rows, in that order of preference, one of each at most. Tables that
/// `outline` says the database lacks are left out; its sampled rows give the
/// values and tell which columns hold numbers (without them a question that
/// needs one uses a key column or is left out). Each question fits on a typed
/// line. `outline` may be null.
std::vector<std::string> example_questions(const KnowledgeBase& kb, const DatabaseOutline* outline);

}  // namespace varnek
