#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "answers/statement_result.h"

namespace varnek::web {

/// The most bytes an answer holds, rows included.
inline constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

/// What the API answers for one question.
struct Answer {
  std::string_view question;
  const std::optional<std::string>& sql;  // nullopt: it did not translate
  std::string_view messages;
  std::size_t messages_omitted = 0;
  const StatementResult* result = nullptr;  // the rows, when a database answered
};

/// The answer as a JSON object: "question", "sql" (a string or null),
/// "messages", "messages_omitted" when it is not 0, and with a result either
/// "columns", "numeric" (true for each column of a number type), "rows" (null
/// for NULL) and "more", or "error". Rows are sent
/// while the answer stays within kMaxAnswerBytes; those left out for that are
/// counted in "more", and "cut" is then true. The rest is small beside it:
/// a question line, at most kMaxMessageBytes of messages and the column
/// names, a database's identifiers.
std::string answer_json(const Answer& answer);

/// The JSON object {"error": `message`}.
std::string error_json(std::string_view message);

}  // namespace varnek::web
