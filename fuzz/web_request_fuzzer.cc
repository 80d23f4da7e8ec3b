// Arbitrary bytes as the body of a question request, answered by the web
// program's question service on the shipped knowledge base. Besides what the
// sanitizers catch, every input must keep these properties:
// - the answer is 200 or 400, and its body is one valid JSON object;
// - a 400 holds exactly "error", a string;
// - a 200 holds the question (at most 79 bytes, none below 0x20), "sql" as a
//   string or null (its quotes and parentheses balanced), and "messages" as a
//   string;
// - answering the same body again gives the same answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/message_catalogue.h"
#include "fuzz_check.h"
#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "support/sql_shape.h"
#include "text/char_class.h"
#include "web/json_reader.h"
#include "web/question_service.h"

namespace varnek::fuzz {
namespace {

using web::JsonValue;

const web::QuestionService& service() {
  static const KnowledgeBase kb = [] {
    KnowledgeBase loaded;
    RNT_Consult(fact_type(), VARNEK_SAMPLE_FACT_FILE, loaded);
    return loaded;
  }();
  static const MessageCatalogue catalogue;
  static const web::QuestionService service(kb, catalogue);
  return service;
}

bool is_string(const JsonValue* v) { return v != nullptr && v->kind == JsonValue::Kind::kString; }

void check_answer(const web::Reply& reply) {
  check(reply.status == 200 || reply.status == 400, "the status is 200 or 400");
  JsonValue answer;
  std::string error;
  check(web::parse_json(reply.body, answer, error), "the answer is valid JSON");
  check(answer.kind == JsonValue::Kind::kObject, "the answer is an object");
  if (reply.status == 400) {
    check(answer.names.size() == 1 && is_string(answer.member("error")), "a 400 holds an error");
    return;
  }
  const JsonValue* question = answer.member("question");
  check(is_string(question), "a 200 holds the question");
  // The question's bytes may have become U+FFFD (three bytes each) in the JSON.
  check(question->text.size() <= 79 * 3, "the question is one typed line");
  for (char c : question->text) check(static_cast<unsigned char>(c) >= 0x20, "no control byte");
  const JsonValue* sql = answer.member("sql");
  check(sql != nullptr && (sql->kind == JsonValue::Kind::kNull || is_string(sql)),
        "sql is a string or null");
  if (is_string(sql)) {
    check(support::sql_quotes_and_parentheses_balance(sql->text),
          "the quotes and parentheses of the SQL balance");
  }
  check(is_string(answer.member("messages")), "messages is a string");
}

}  // namespace
}  // namespace varnek::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnek::CH_Init();
  varnek::fuzz::service();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnek::fuzz;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  varnek::web::Reply reply = service().answer(body);
  check_answer(reply);
  varnek::web::Reply again = service().answer(body);
  check(again.status == reply.status && again.body == reply.body, "answers are repeatable");
  return 0;
}
