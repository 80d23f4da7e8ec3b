#include "kb/term_reader.h"

#include <algorithm>
#include <cassert>

#include "console/run_error.h"
#include "kb/fact_line.h"

namespace varnek {
namespace {

void skip_spaces(LineCursor& at) {
  while (at.pos < at.line.size() && at.line[at.pos] == ' ') ++at.pos;
}

// True iff the byte at the position is `c`; a line end is no byte at all.
bool next_is(const LineCursor& at, char c) {
  return at.pos < at.line.size() && at.line[at.pos] == c;
}

// Reads a quoted string into `text`, unescaping as it goes. Runs of plain bytes
// are appended whole. Returns 0, or the error number when no string begins here.
int read_string(LineCursor& at, std::string& text) {
  if (!next_is(at, '"')) return kErrNoQuote;
  ++at.pos;
  text.clear();
  std::string_view line = at.line;
  std::size_t run = at.pos;
  for (std::size_t i = at.pos; i < line.size(); ++i) {
    char c = line[i];
    if (c != '"' && c != '\\') continue;
    text.append(line, run, i - run);
    if (c == '"') {
      at.pos = i + 1;
      return 0;
    }
    char escaped = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (escaped) {
      case 'n':
        text.push_back('\n');
        break;
      case 'r':
        text.push_back('\r');
        break;
      case '\\':
      case '"':
        text.push_back(escaped);
        break;
      default:
        // Not an escape: the backslash stands for itself and the next byte
        // (if any) is read as an ordinary one.
        run = i;
        continue;
    }
    ++i;
    run = i + 1;
  }
  // Not closed on this line: the string is the rest of the line.
  text.append(line, run);
  at.pos = line.size();
  return 0;
}

// True iff `text` is a value the string type allows: any text, unless the
// type lists its choices.
bool is_choice(const TypeDesc& type, const std::string& text) {
  return type.choices.empty() ||
         std::find(type.choices.begin(), type.choices.end(), text) != type.choices.end();
}

// The functor: every byte up to a left or right parenthesis, a comma, a right
// square bracket or the line end.
std::string_view read_functor(LineCursor& at) {
  std::size_t start = at.pos;
  while (at.pos < at.line.size()) {
    char c = at.line[at.pos];
    if (c == '(' || c == ',' || c == ')' || c == ']') break;
    ++at.pos;
  }
  return at.line.substr(start, at.pos - start);
}

// Returns 0, or the number of the error that stops the reading.
int read_record(const TypeDesc& type, LineCursor& at, Value& value) {
  std::string_view name = read_functor(at);
  std::size_t index = 0;
  while (index < type.alternatives.size() && type.alternatives[index].name != name) ++index;
  if (index == type.alternatives.size()) return kErrUnknownFunctor;
  const Functor& functor = type.alternatives[index];
  value.functor = static_cast<int>(index) + 1;
  value.args.resize(functor.args.size());

  skip_spaces(at);
  if (functor.args.empty()) {
    // An alternative without arguments may still carry an empty pair of parentheses.
    if (next_is(at, '(')) {
      ++at.pos;
      skip_spaces(at);
      if (!next_is(at, ')')) return kErrNoCommaOrParen;
      ++at.pos;
    }
    return 0;
  }
  if (!next_is(at, '(')) return kErrNoLeftParen;
  ++at.pos;
  for (std::size_t i = 0; i < functor.args.size(); ++i) {
    if (int error = RNT_ReadTerm(*functor.args[i], at, value.args[i])) return error;
    skip_spaces(at);
    if (!next_is(at, i + 1 < functor.args.size() ? ',' : ')')) return kErrNoCommaOrParen;
    ++at.pos;
  }
  return 0;
}

// The name held by a table reference of a fact; an unset one has none.
const std::string& table_name(const Value& table) {
  if (!table.set) RUN_Error(kErrUnsetTable);
  return table.text;
}

}  // namespace

int RNT_ReadTerm(const TypeDesc& type, LineCursor& at, Value& value) {
  skip_spaces(at);
  value.set = true;
  switch (type.kind) {
    case TypeDesc::Kind::kString:
    case TypeDesc::Kind::kTable:
      value.functor = 0;
      value.args.clear();
      if (int error = read_string(at, value.text)) return error;
      return is_choice(type, value.text) ? 0 : kErrBadLanguage;
    case TypeDesc::Kind::kRecord:
      value.text.clear();
      return read_record(type, at, value);
  }
  return 0;
}

void RNT_Assertz(const TypeDesc& type, const Value& fact, KnowledgeBase& kb) {
  assert(fact.functor >= 1 && static_cast<std::size_t>(fact.functor) <= type.alternatives.size());
  const Functor& functor = type.alternatives[fact.functor - 1];
  assert(fact.args.size() == functor.args.size() && fact.args.size() <= FactLine::kMaxArgs);
  HashedName args[FactLine::kMaxArgs];
  for (std::size_t i = 0; i < fact.args.size(); ++i) {
    bool table = functor.args[i]->kind == TypeDesc::Kind::kTable;
    args[i] = table ? std::string_view(table_name(fact.args[i])) : fact.args[i].text;
  }
  append_fact(fact.functor, args, kb);
}

}  // namespace varnek
