// Micro-benchmarks of each stage of one question, and of the whole question,
// on the shipped sample knowledge base.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/frame.h"
#include "console/buffer_console.h"
#include "driver/dialogue.h"
#include "kb/fact_reader.h"
#include "kb/term.h"
#include "sql/construct_sql.h"
#include "text/tokeniser.h"

namespace varnek {
namespace {

constexpr const char* kQuestion =
    "Which shops with name zorka has good tuborg with price 300 or baltica with price 500?";

// Fails late: the analysis succeeds, then the condition step finds no column
// color, goes back through every earlier condition and writes its messages.
constexpr const char* kFailingLate =
    "Which shops with name zorka has good beer and goods with color red?";

// Loaded once, on first use, through a function-local static, so every benchmark shares one
// knowledge base and its load cost falls outside every timed loop.
const KnowledgeBase& sample_kb() {
  static const KnowledgeBase kb = [] {
    KnowledgeBase loaded;
    RNT_Consult(fact_type(), VARNEK_SOURCE_DIR "/sample/varnek.dba", loaded);
    return loaded;
  }();
  return kb;
}

void BM_Tokeniser(benchmark::State& state) {
  const KnowledgeBase& kb = sample_kb();
  for (auto _ : state) {
    TokenList tokens;
    tokeniser(kb, kQuestion, tokens);
    // DoNotOptimize keeps the token list alive as an observed value, so the compiler cannot drop
    // the tokenising as unused work.
    benchmark::DoNotOptimize(tokens);
  }
}
BENCHMARK(BM_Tokeniser);

void BM_Analysis(benchmark::State& state) {
  const KnowledgeBase& kb = sample_kb();
  // Tokens are made once before the loop, so only the analysis is timed; a fresh Trail and fresh
  // lists each iteration make every run start empty.
  TokenList tokens;
  tokeniser(kb, kQuestion, tokens);
  BufferConsole console;
  for (auto _ : state) {
    Trail trail;
    Search search{kb, trail, console};
    std::string_view phrase;
    WhereList subject, object;
    benchmark::DoNotOptimize(analysis(search, tokens, phrase, subject, object));
  }
}
BENCHMARK(BM_Analysis);

void BM_ConstructSql(benchmark::State& state) {
  const KnowledgeBase& kb = sample_kb();
  TokenList tokens;
  tokeniser(kb, kQuestion, tokens);
  BufferConsole console;
  Trail trail;
  Search search{kb, trail, console};
  std::string_view phrase;
  WhereList subject, object;
  // Analysis runs once outside the loop; each iteration builds the SQL again from the same subject
  // and object lists into fresh SqlLists and string.
  analysis(search, tokens, phrase, subject, object);
  for (auto _ : state) {
    SqlLists lists;
    std::string sql;
    benchmark::DoNotOptimize(constructsql(search, phrase, subject, object, lists, sql));
  }
}
BENCHMARK(BM_ConstructSql);

void BM_WholeQuestion(benchmark::State& state) {
  const KnowledgeBase& kb = sample_kb();
  BufferConsole console;
  for (auto _ : state) {
    // Clearing the buffer each iteration keeps the console's output from piling up across
    // iterations.
    console.clear();
    benchmark::DoNotOptimize(translate_and_print(kb, console, kQuestion));
  }
}
BENCHMARK(BM_WholeQuestion);

void BM_WholeQuestionFailingLate(benchmark::State& state) {
  const KnowledgeBase& kb = sample_kb();
  BufferConsole console;
  for (auto _ : state) {
    console.clear();
    // Same as the whole question, but with kFailingLate, so the time includes going back through
    // earlier conditions and writing messages.
    benchmark::DoNotOptimize(translate_and_print(kb, console, kFailingLate));
  }
}
BENCHMARK(BM_WholeQuestionFailingLate);

}  // namespace
}  // namespace varnek

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
