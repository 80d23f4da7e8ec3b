#pragma once

#include "console/console.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"

namespace varnek {

/// What every stage of one question works with: the loaded knowledge base
/// (read only), the question's table references and their change record, and
/// the console that takes the stages' messages.
struct Search {
  const KnowledgeBase& kb;
  Trail& trail;
  Console& console;
};

}  // namespace varnek
