/*
 * Answers one API request. read_request checks the body's size, its JSON and its "question"
 * string, and any failure there gives 400. question_line then trims the question to
 * typed_line_limit, and translate_question writes messages into a console capped at
 * kMaxMessageBytes. With a runner and a statement, the statement is run, and answer_json builds
 * the reply. A RunError or bad_alloc becomes a 500 whose body is the report rendered from the
 * catalogue. Each call builds its own work, console and result, so calls share only the read-only
 * members.
 */
#include "web/question_service.h"

#include <new>
#include <optional>

#include "console/error_message.h"
#include "console/error_report.h"
#include "console/run_error.h"
#include "driver/question_translation.h"
#include "driver/typed_line_limit.h"
#include "web/answer_json.h"
#include "web/capped_console.h"
#include "web/json_reader.h"
#include "web/question_line.h"

namespace varnek::web {
namespace {

// Takes the question out of a request body; false with `error` when the body
// is not the object the API asks for.
bool read_request(std::string_view body, std::string& question, std::string& error) {
  // The size is checked before parsing, so a body over the limit is never parsed.
  if (body.size() > kMaxBodyBytes) {
    error = "request body over " + std::to_string(kMaxBodyBytes) + " bytes";
    return false;
  }
  JsonValue request;
  if (!parse_json(body, request, error)) {
    error = "not JSON: " + error;
    return false;
  }
  if (request.kind != JsonValue::Kind::kObject) {
    error = "the body must be a JSON object";
    return false;
  }
  // Only "question" is read; the code checks no other member.
  const JsonValue* value = request.member("question");
  if (value == nullptr || value->kind != JsonValue::Kind::kString) {
    error = value == nullptr ? "no \"question\" in the body" : "\"question\" must be a string";
    return false;
  }
  question = value->text;
  return true;
}

}  // namespace

Reply QuestionService::answer(std::string_view body) const {
  std::string text, error;
  if (!read_request(body, text, error)) return {400, error_json(error)};
  // Control bytes are dropped and the overflow cut silently, and the answer echoes this trimmed
  // line, not the raw text.
  std::string question = question_line(text, typed_line_limit(kb_));
  // Set only by the catch blocks; every path through the try that does not throw returns first.
  std::optional<RunError> failure;
  try {
    QuestionWork work;
    CappedConsole messages(kMaxMessageBytes);
    std::optional<std::string> sql;
    std::string statement;
    switch (translate_question(kb_, messages, work, question, statement)) {
      case QuestionOutcome::kStatement:
        sql = std::move(statement);
        break;
      case QuestionOutcome::kNotRead:
        // The line the dialogue writes in the statement's place.
        messages.write(work.why);
        break;
      // No statement and no extra message: the answer's sql stays null.
      case QuestionOutcome::kEnd:
        break;
    }
    std::optional<StatementResult> result;
    // Rows come only when a statement exists and a runner was given; otherwise the answer carries
    // no result.
    if (sql && runner_ != nullptr) result = runner_->run(*sql);
    // The JSON is built while result is still in scope, so the pointer passed in stays valid.
    return {200, answer_json({question, sql, messages.kept(), messages.dropped(),
                              result ? &*result : nullptr})};
  } catch (const RunError& raised) {
    failure = raised;
  } catch (const std::bad_alloc&) {
    // A memory failure becomes kErrQuestionMemory at the current cursor, with system code 0.
    failure = RunError(kErrQuestionMemory, RUN_CurrentCursor(), 0);
  }
  // A run-time error ends this request only; its report is the answer.
  std::string report;
  // failure always holds a value here, because the only ways to reach this line are the two catch
  // blocks, and each one sets it.
  render_report(report, failure->site(),
                ERR_GetSysErrorMsg(catalogue_, failure->number(), failure->system_code()));
  return {500, error_json(report)};
}

}  // namespace varnek::web
