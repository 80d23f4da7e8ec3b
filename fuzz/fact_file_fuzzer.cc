// Arbitrary bytes as a fact file. Besides what the sanitizers catch, every input
// must keep these properties:
// - the reader's lines are the bytes split at line feeds with carriage returns
//   dropped (a last line needs no line feed), whatever the size of the first buffer;
// - loading reads every line, or stops at the first bad line with one of the
//   fact-file errors and keeps the facts of the lines before it;
// - the bytes read from memory give what the file gives;
// - a fact written by the term printer reads back as the same fact.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "fuzz_check.h"
#include "kb/fact_file.h"
#include "kb/fact_reader.h"
#include "kb/knowledge_base.h"
#include "kb/term.h"
#include "kb/term_reader.h"
#include "kb/term_writer.h"
#include "memory_file.h"

namespace varnek::fuzz {
namespace {

std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void check_lines(const std::string& path, const std::vector<std::string>& expected,
                 std::size_t buffer_size) {
  FactFile file(path, buffer_size);
  std::string_view line;
  std::size_t count = 0;
  while (file.next_line(line)) {
    check(count < expected.size() && line == expected[count], "the reader splits lines plainly");
    ++count;
  }
  check(count == expected.size(), "the reader gives every line");
}

bool same_value(const Value& a, const Value& b) {
  if (a.text != b.text || a.set != b.set || a.functor != b.functor ||
      a.args.size() != b.args.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.args.size(); ++i) {
    if (!same_value(a.args[i], b.args[i])) return false;
  }
  return true;
}

// Reads one fact from `line`; returns 0, or the number of the error.
int read_fact(std::string_view line, Value& fact) {
  LineCursor at{line};
  int error = RNT_ReadTerm(fact_type(), at, fact);
  check(at.pos <= line.size(), "reading stays within the line");
  return error;
}

void check_printed_fact_reads_back(const Value& fact) {
  BufferConsole printed;
  RNT_WriteTerm(printed, fact_type(), fact);
  Value again;
  check(read_fact(printed.output(), again) == 0, "a printed fact is a well-formed line");
  check(same_value(fact, again), "a printed fact reads back as itself");
}

bool is_fact_error(int number) {
  return number == kErrNoQuote || number == kErrUnknownFunctor || number == kErrNoLeftParen ||
         number == kErrNoCommaOrParen || number == kErrBadLanguage;
}

}  // namespace
}  // namespace varnek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnek;
  using namespace varnek::fuzz;
  static MemoryFile file;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  file.assign(bytes);

  std::vector<std::string> lines = split_lines(bytes);
  check_lines(file.path(), lines, 1);
  check_lines(file.path(), lines, FactFile::kDefaultBufferSize);

  // Line by line on its own: how many facts precede the first bad line, and its error.
  std::size_t good = 0;
  int first_error = 0;
  for (const std::string& line : lines) {
    Value fact;
    first_error = read_fact(line, fact);
    if (first_error != 0) break;
    check_printed_fact_reads_back(fact);
    ++good;
  }
  check(first_error == 0 || is_fact_error(first_error), "a bad line raises a fact-file error");

  KnowledgeBase kb;
  int error = 0;
  try {
    RNT_Consult(fact_type(), file.path(), kb);
  } catch (const RunError& raised) {
    error = raised.number();
  }
  check(error == first_error, "loading stops at the first bad line with its error");
  check(kb.size() == good, "loading keeps one fact per line before the first bad one");

  std::size_t taken = 0;
  FactError from_text = read_fact_text(fact_type(), bytes, [&taken](const Value&) { ++taken; });
  check(from_text.number == first_error && taken == good,
        "the text in memory reads as the file does");
  check(from_text.line == (first_error == 0 ? 0 : good + 1), "the error names the bad line");
  return 0;
}
