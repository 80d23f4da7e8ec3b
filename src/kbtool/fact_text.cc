/*
 * Writes facts as fact-file text and as message text through RNT_WriteTerm into a BufferConsole,
 * so the file and every message spell a fact alike. It also maps reader error numbers to short
 * phrases and builds facts from plain names.
 */
#include "kbtool/fact_text.h"

#include <cassert>

#include "console/buffer_console.h"
#include "console/run_error.h"
#include "kb/term_writer.h"

namespace varnek {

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
    case kErrBadLanguage:
      return "the language must be \"classic\" or \"extended\"";
    default:
      return "not a fact";
  }
}

bool is_vocabulary_fact(const Value& fact) {
  // This range test holds only while the vocabulary kinds stay one unbroken run of FactKind values
  // from kQuestion to kAlliance.
  return fact.functor >= static_cast<int>(FactKind::kQuestion) &&
         fact.functor <= static_cast<int>(FactKind::kAlliance);
}

Value make_fact(FactKind kind, std::initializer_list<std::string_view> names) {
  Value fact;
  fact.functor = static_cast<int>(kind);
  // Functor numbers start at 1, so the kind's alternative in fact_type() sits one index lower.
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
  // fact_line always ends with the line feed it appends, so pop_back removes exactly that.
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
