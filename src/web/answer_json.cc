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

// Which columns hold numbers, one true or false per column: the page aligns
// their cells to the right.
void append_number_flags(std::string& out, const std::vector<ResultColumn>& columns) {
  out += '[';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ',';
    out += columns[i].numeric ? "true" : "false";
  }
  out += ']';
}

// One row as a JSON array.
std::string row_json(const ResultRow& row) {
  std::string out = "[";
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c > 0) out += ',';
    if (row[c]) {
      append_json_string(out, *row[c]);
    } else {
      out += "null";
    }
  }
  out += ']';
  return out;
}

// The rows while the answer stays within kMaxAnswerBytes; the rows left out
// are counted in "more", and "cut" says when it was for their size, here or
// already while they arrived (StatementResult::cut).
void append_rows_and_more(std::string& out, const StatementResult& result) {
  // Room kept for what follows the rows.
  constexpr std::size_t kTail = 64;
  out += '[';
  std::size_t sent = 0;
  for (; sent < result.rows.size(); ++sent) {
    std::string row = row_json(result.rows[sent]);
    if (out.size() + row.size() + 1 + kTail > kMaxAnswerBytes) break;
    if (sent > 0) out += ',';
    out += row;
  }
  out += ']';
  std::size_t left_out = result.rows.size() - sent;
  out += ",\"more\":" + std::to_string(result.more_rows + left_out);
  if (left_out > 0 || result.cut) out += ",\"cut\":true";
}

void append_result(std::string& out, const StatementResult& result) {
  if (result.error) {
    out += ",\"error\":";
    append_json_string(out, *result.error);
    return;
  }
  out += ",\"columns\":";
  append_column_names(out, result.columns);
  out += ",\"numeric\":";
  append_number_flags(out, result.columns);
  out += ",\"rows\":";
  append_rows_and_more(out, result);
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
