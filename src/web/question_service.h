#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/message_catalogue.h"
#include "kb/knowledge_base.h"
#include "web/statement_runner.h"

namespace varnek::web {

/// The largest request body taken, in bytes.
inline constexpr std::size_t kMaxBodyBytes = 4096;

/// The most bytes of stage messages one answer holds; the rest are counted in
/// the answer's "messages_omitted".
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

/// An HTTP status and a JSON body.
struct Reply {
  int status = 200;
  std::string body;
};

/// Answers the API's question requests. Holds the knowledge base and the
/// message catalogue read-only: one service answers any number of requests at
/// once, each with its own table references and messages.
class QuestionService {
 public:
  /// With `runner`, each translated statement is run and answered with rows.
  QuestionService(const KnowledgeBase& kb, const MessageCatalogue& catalogue,
                  StatementRunner* runner = nullptr)
      : kb_(kb), catalogue_(catalogue), runner_(runner) {}

  /// Answers one request body `{"question": "..."}`, the question taken as
  /// its line would be typed (question_line, up to typed_line_limit bytes):
  /// - 200 with {"question", "sql" (null when it does not translate),
  ///   "messages"} and "messages_omitted" when the messages were cut; with a
  ///   runner and a statement also "columns", "rows" (arrays of strings, null
  ///   for NULL) and "more" (the rows not sent), or "error";
  /// - 400 with {"error"} for a body over kMaxBodyBytes, that is not JSON, is
  ///   no object, lacks "question" or holds another type there;
  /// - 500 with {"error"} holding the report of a run-time error.
  Reply answer(std::string_view body) const;

 private:
  const KnowledgeBase& kb_;
  const MessageCatalogue& catalogue_;
  StatementRunner* runner_;
};

}  // namespace varnek::web
