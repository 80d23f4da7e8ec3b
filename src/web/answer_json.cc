#include "web/answer_json.h"

#include <vector>

#include "web/json_writer.h"

namespace varnek::web {
namespace {

void append_column_names(std::string& out, const std::vector<ResultColumn>& columns) {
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
  append_column_names(out, result.columns);
  out += ",\"rows\":";
  append_rows(out, result.rows);
  out += ",\"more\":" + std::to_string(result.more_rows);
}

}  // namespace

std::string answer_json(const Answer& answer) {
  std::string out = "{\"question\":";
  append_json_string(out, answer.question);
  out += ",\"sql\":";
  if (answer.sql) {
    append_json_string(out, *answer.sql);
  } else {
    out += "null";
  }
  out += ",\"messages\":";
  append_json_string(out, answer.messages);
  if (answer.messages_omitted > 0) {
    out += ",\"messages_omitted\":" + std::to_string(answer.messages_omitted);
  }
  if (answer.result != nullptr) append_result(out, *answer.result);
  out += '}';
  return out;
}

std::string error_json(std::string_view message) {
  std::string out = "{\"error\":";
  append_json_string(out, message);
  out += '}';
  return out;
}

}  // namespace varnek::web
