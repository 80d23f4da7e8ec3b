#include "kbtool/fact_text.h"

#include <cassert>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "kb/term_reader.h"
#include "kb/term_writer.h"

namespace varnek {
namespace {

// The line without its carriage returns, as varnek's fact-file reader sees it.
std::string without_carriage_returns(std::string_view raw) {
  std::string line;
  line.reserve(raw.size());
  for (char c : raw) {
    if (c != '\r') line.push_back(c);
  }
  return line;
}

}  // namespace

bool read_fact_text(std::string_view text, std::vector<Value>& facts, FactTextError& error) {
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    bool last = feed == std::string_view::npos;
    std::size_t end = last ? text.size() : feed;
    std::string line = without_carriage_returns(text.substr(start, end - start));
    start = last ? text.size() : feed + 1;
    ++number;
    // Carriage returns alone after the last line feed make no line.
    if (last && line.empty()) break;
    LineCursor at{line};
    Value fact;
    try {
      RNT_ReadTerm(fact_type(), at, fact);
    } catch (const RunError& e) {
      error = FactTextError{number, e.number()};
      return false;
    }
    facts.push_back(std::move(fact));
  }
  return true;
}

std::string_view fact_error_text(int number) {
  switch (number) {
    case kErrNoQuote:
      return "an argument must begin with a double quote";
    case kErrUnknownFunctor:
      return "unknown fact name";
    case kErrNoLeftParen:
      return "a left parenthesis must follow the fact name";
    case kErrNoCommaOrParen:
      return "a comma or a right parenthesis is missing";
    default:
      return "not a fact";
  }
}

bool is_vocabulary_fact(const Value& fact) {
  return fact.functor >= static_cast<int>(FactKind::kQuestion) &&
         fact.functor <= static_cast<int>(FactKind::kAlliance);
}

Value make_fact(FactKind kind, std::initializer_list<std::string_view> names) {
  Value fact;
  fact.functor = static_cast<int>(kind);
  assert(names.size() == fact_type().alternatives[fact.functor - 1].args.size());
  for (std::string_view name : names) {
    Value arg;
    arg.text = name;
    fact.args.push_back(std::move(arg));
  }
  return fact;
}

std::string fact_line(const Value& fact) {
  BufferConsole console;
  RNT_WriteTerm(console, fact_type(), fact);
  return console.output() + "\n";
}

std::string shown_fact(const Value& fact) {
  std::string line = fact_line(fact);
  line.pop_back();
  return line;
}

std::string shown_name(std::string_view name) {
  static const TypeDesc string_type{TypeDesc::Kind::kString, {}};
  Value value;
  value.text = name;
  BufferConsole console;
  RNT_WriteTerm(console, string_type, value);
  return console.output();
}

}  // namespace varnek
