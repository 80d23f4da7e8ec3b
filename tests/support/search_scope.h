#pragma once

#include "console/buffer_console.h"
#include "kb/knowledge_base.h"
#include "kb/search.h"
#include "kb/table_ref.h"

namespace varnek::support {

/// What a stage needs to search a knowledge base in a test: the question's
/// table references, a console that collects the stage's messages, and the
/// Search over both.
struct SearchScope {
  explicit SearchScope(const KnowledgeBase& kb) : search{kb, trail, console} {}
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

  Trail trail;
  BufferConsole console;
  Search search;
};

}  // namespace varnek::support
