#pragma once

#include <cstddef>

#include "console/console.h"
#include "kb/knowledge_base.h"

namespace varnek {

/// The longest question a user can type in the extended language, in bytes:
/// questions about one's own database name long tables, columns and values.
inline constexpr std::size_t kMaxExtendedTypedLine = 500;

/// The longest question a user can type about `kb`, in bytes, in every front
/// end: kMaxExtendedTypedLine when its fact file chooses the extended
/// language, and otherwise kMaxTypedLine, as the classic language always had.
inline std::size_t typed_line_limit(const KnowledgeBase& kb) {
  return kb.extended_language() ? kMaxExtendedTypedLine : kMaxTypedLine;
}

}  // namespace varnek
