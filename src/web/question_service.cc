#include "web/question_service.h"

#include <new>
#include <optional>

#include "console/error_message.h"
#include "console/error_report.h"
#include "console/run_error.h"
#include "driver/translate.h"
#include "kb/table_ref.h"
#include "web/capped_console.h"
#include "web/json_reader.h"
#include "web/json_writer.h"
#include "web/question_line.h"

namespace varnek::web {
namespace {

// Takes the question out of a request body; false with `error` when the body
// is not the object the API asks for.
bool read_request(std::string_view body, std::string& question, std::string& error) {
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
  const JsonValue* value = request.member("question");
  if (value == nullptr || value->kind != JsonValue::Kind::kString) {
    error = value == nullptr ? "no \"question\" in the body" : "\"question\" must be a string";
    return false;
  }
  question = value->text;
  return true;
}

void append_json_strings(std::string& out, const std::vector<ResultColumn>& columns) {
  out += '[';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ',';
    append_json_string(out, columns[i].name);
  }
  out += ']';
}

void append_rows(std::string& out, const std::vector<ResultRow>& rows) {
  out += '[';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += r > 0 ? ",[" : "[";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c > 0) out += ',';
      if (rows[r][c]) {
        append_json_string(out, *rows[r][c]);
      } else {
        out += "null";
      }
    }
    out += ']';
  }
  out += ']';
}

void append_result(std::string& out, const StatementResult& result) {
  if (result.error) {
    out += ",\"error\":";
    append_json_string(out, *result.error);
    return;
  }
  out += ",\"columns\":";
  append_json_strings(out, result.columns);
  out += ",\"rows\":";
  append_rows(out, result.rows);
  out += ",\"more\":" + std::to_string(result.more_rows);
}

std::string answer_body(std::string_view question, const std::optional<std::string>& sql,
                        const CappedConsole& messages, const StatementResult* result) {
  std::string out = "{\"question\":";
  append_json_string(out, question);
  out += ",\"sql\":";
  if (sql) {
    append_json_string(out, *sql);
  } else {
    out += "null";
  }
  out += ",\"messages\":";
  append_json_string(out, messages.kept());
  if (messages.dropped() > 0) out += ",\"messages_omitted\":" + std::to_string(messages.dropped());
  if (result != nullptr) append_result(out, *result);
  out += '}';
  return out;
}

}  // namespace

std::string error_body(std::string_view message) {
  std::string out = "{\"error\":";
  append_json_string(out, message);
  out += '}';
  return out;
}

Reply QuestionService::answer(std::string_view body) const {
  std::string text, error;
  if (!read_request(body, text, error)) return {400, error_body(error)};
  std::string question = question_line(text);
  std::optional<RunError> failure;
  try {
    Trail trail;
    CappedConsole messages(kMaxMessageBytes);
    std::optional<std::string> sql = translate(kb_, messages, trail, question);
    std::optional<StatementResult> result;
    if (sql && runner_ != nullptr) result = runner_->run(*sql);
    return {200, answer_body(question, sql, messages, result ? &*result : nullptr)};
  } catch (const RunError& raised) {
    failure = raised;
  } catch (const std::bad_alloc&) {
    failure = RunError(kErrQuestionMemory, RUN_CurrentCursor(), 0);
  }
  // A run-time error ends this request only; its report is the answer.
  std::string report;
  render_report(report, failure->site(),
                ERR_GetSysErrorMsg(catalogue_, failure->number(), failure->system_code()));
  return {500, error_body(report)};
}

}  // namespace varnek::web
