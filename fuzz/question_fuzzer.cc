// Arbitrary bytes as one question, translated on the shipped knowledge base.
// Besides what the sanitizers catch, every input must keep these properties:
// - the question is echoed byte for byte before anything else;
// - after the echo, a "SQL query: " line is written exactly when the question is
//   translated; it ends the output, its quoted values and names close and its
//   parentheses balance;
// - translating the question again gives the same output.
// A run-time error is an outcome like any other here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "driver/dialogue.h"
#include "fuzz_check.h"
#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "support/sql_shape.h"

namespace varnek::fuzz {
namespace {

const KnowledgeBase& shipped_kb() {
  static const KnowledgeBase kb = [] {
    KnowledgeBase loaded;
    RNT_Consult(fact_type(), VARNEK_SAMPLE_FACT_FILE, loaded);
    return loaded;
  }();
  return kb;
}

struct Translation {
  std::string output;
  bool translated = false;
  bool raised = false;
};

Translation translate(std::string_view question) {
  Translation result;
  BufferConsole console;
  try {
    result.translated = varnek::translate_and_print(shipped_kb(), console, question);
  } catch (const RunError&) {
    result.raised = true;
  }
  result.output = console.output();
  return result;
}

void check_output(std::string_view question, const Translation& t) {
  const std::string echo = "\nQuestion : " + std::string(question);
  check(t.output.compare(0, echo.size(), echo) == 0, "the question is echoed first");
  if (t.raised) return;
  std::string_view after = std::string_view(t.output).substr(echo.size());
  constexpr std::string_view kSql = "\nSQL query: ";
  std::size_t at = after.find(kSql);
  check((at != std::string_view::npos) == t.translated, "SQL is written iff translated");
  if (!t.translated) return;
  std::string_view sql = after.substr(at + kSql.size());
  check(!sql.empty() && sql.back() == '\n', "the SQL line ends the output");
  sql.remove_suffix(1);
  check(sql.find('\n') == std::string_view::npos, "the SQL text is one line");
  check(sql.starts_with("SELECT "), "the SQL text is a SELECT statement");
  check(support::sql_quotes_and_parentheses_balance(sql),
        "the quotes and parentheses of the SQL text balance");
}

}  // namespace
}  // namespace varnek::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnek::fuzz::shipped_kb();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnek::fuzz;
  std::string_view question(reinterpret_cast<const char*>(data), size);
  Translation first = translate(question);
  check_output(question, first);
  Translation second = translate(question);
  check(second.output == first.output && second.translated == first.translated &&
            second.raised == first.raised,
        "a question translates the same every time");
  return 0;
}
