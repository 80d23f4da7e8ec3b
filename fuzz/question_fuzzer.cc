// Arbitrary bytes as one question, translated on the shipped knowledge base,
// and typed at the prompt with the same facts in the extended language.
// Besides what the sanitizers catch, every input must keep these properties:
// - the question is echoed byte for byte before anything else;
// - after the echo, a "SQL query: " line is written exactly when the question is
//   translated; it ends the output, its quoted values and names close and its
//   parentheses balance;
// - translating the question again gives the same output;
// - typed in the extended language (without its control bytes, as the line
//   reader drops them), a question the classic rules translate gives
//   the classic output; any other gives a statement of the same shape, one
//   line saying why not, or ends the dialogue as in classic.
// A run-time error is an outcome like any other here.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "driver/dialogue.h"
#include "fuzz_check.h"
#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "kb/term_reader.h"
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

// The shipped facts in the extended language, with alias facts.
const KnowledgeBase& extended_kb() {
  static const KnowledgeBase kb = [] {
    std::ifstream in(VARNEK_SAMPLE_FACT_FILE, std::ios::binary);
    std::string facts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    facts += "alias(\"stores\",\"shops\")\nalias(\"sellers\",\"peoples\")\n";
    facts += "alias(\"cost\",\"price\")\nlanguage(\"extended\")\n";
    KnowledgeBase loaded;
    FactError error = read_fact_text(
        fact_type(), facts, [&](const Value& fact) { RNT_Assertz(fact_type(), fact, loaded); });
    check(!error && loaded.extended_language(), "the extended facts load");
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

// The question typed at the prompt of a dialogue in the extended language:
// what follows the prompt, and whether the dialogue went on.
Translation typed_in_extended(std::string_view question) {
  Translation result;
  BufferConsole console({std::string(question)});
  try {
    run_prompt_loop(extended_kb(), console);
  } catch (const RunError&) {
    result.raised = true;
  }
  constexpr std::string_view kPrompt = "\nWrite your query: ";
  result.output = console.output().substr(kPrompt.size());
  result.translated = result.output.ends_with(kPrompt);
  if (result.translated) result.output.resize(result.output.size() - kPrompt.size());
  return result;
}

void check_sql(std::string_view sql) {
  check(sql.find('\n') == std::string_view::npos, "the SQL text is one line");
  check(sql.starts_with("SELECT "), "the SQL text is a SELECT statement");
  check(support::sql_quotes_and_parentheses_balance(sql),
        "the quotes and parentheses of the SQL text balance");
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
  check_sql(sql);
}

// `classic` is the same question on the shipped knowledge base.
void check_extended(std::string_view question, const Translation& classic,
                    const Translation& extended) {
  if (classic.raised || extended.raised) {
    check(classic.raised == extended.raised, "a run-time error is raised in both languages");
    return;
  }
  if (classic.translated) {
    check(extended.translated && extended.output == classic.output,
          "what the classic rules translate, they translate in the extended language");
    return;
  }
  if (!extended.translated) {
    check(extended.output == classic.output, "what ends the dialogue ends it as in classic");
    return;
  }
  const std::string echo = "\nQuestion : " + std::string(question) + "\n";
  check(extended.output.starts_with(echo) && extended.output.ends_with("\n"),
        "the echo, then one line");
  std::string_view line = std::string_view(extended.output).substr(echo.size());
  line.remove_suffix(1);
  check(!line.empty() && line.find('\n') == std::string_view::npos, "one line after the echo");
  if (line.starts_with("SQL query: ")) {
    line.remove_prefix(11);
    const bool rows = line.starts_with("SELECT DISTINCT ");
    const bool count = line.starts_with("SELECT count(DISTINCT ");
    // Chosen columns, an aggregate or sorted rows: read from the subject's rows.
    const bool outer = line.starts_with("SELECT x.") || line.starts_with("SELECT avg(x.") ||
                       line.starts_with("SELECT sum(x.") || line.starts_with("SELECT max(x.") ||
                       line.starts_with("SELECT min(x.");
    const bool grouped = line.find(", count(DISTINCT ") != std::string_view::npos &&
                         line.find(" GROUP BY ") != std::string_view::npos;
    check(rows || count || grouped ||
              (outer && line.find(" FROM (SELECT DISTINCT ") != std::string_view::npos &&
               line.find(") AS x") != std::string_view::npos),
          "an extended statement selects the subject's rows, counts them, or reads from them");
    check_sql(line);
  }
}

}  // namespace
}  // namespace varnek::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varnek::fuzz::shipped_kb();
  varnek::fuzz::extended_kb();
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
  // Typed, as the line reader (and the web) give it: no control bytes.
  std::string typed;
  for (char c : question) {
    if (static_cast<unsigned char>(c) >= 0x20) typed.push_back(c);
  }
  check_extended(typed, typed == question ? first : translate(typed), typed_in_extended(typed));
  return 0;
}
