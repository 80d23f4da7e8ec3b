#include "kb/term_reader.h"

#include <cassert>

#include "console/run_error.h"
#include "kb/fact_file.h"

namespace varnek {
namespace {

// Call sites shown in the error report.
constexpr const char* kModule = "varnek";
constexpr int kPosOpen = 2201;
constexpr int kPosReadLine = 2202;
constexpr int kPosReadFact = 2203;
constexpr int kPosAssert = 2204;

void skip_spaces(LineCursor& at) {
  while (at.pos < at.line.size() && at.line[at.pos] == ' ') ++at.pos;
}

// True iff the byte at the position is `c`; a line end is no byte at all.
bool next_is(const LineCursor& at, char c) {
  return at.pos < at.line.size() && at.line[at.pos] == c;
}

// Reads a quoted string into `text`, unescaping as it goes. Runs of plain bytes
// are appended whole.
void read_string(LineCursor& at, std::string& text) {
  if (!next_is(at, '"')) RUN_Error(kErrNoQuote);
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
      return;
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

void read_record(const TypeDesc& type, LineCursor& at, Value& value) {
  std::string_view name = read_functor(at);
  std::size_t index = 0;
  while (index < type.alternatives.size() && type.alternatives[index].name != name) ++index;
  if (index == type.alternatives.size()) RUN_Error(kErrUnknownFunctor);
  const Functor& functor = type.alternatives[index];
  value.functor = static_cast<int>(index) + 1;
  value.args.resize(functor.args.size());

  skip_spaces(at);
  if (functor.args.empty()) {
    // An alternative without arguments may still carry an empty pair of parentheses.
    if (next_is(at, '(')) {
      ++at.pos;
      skip_spaces(at);
      if (!next_is(at, ')')) RUN_Error(kErrNoCommaOrParen);
      ++at.pos;
    }
    return;
  }
  if (!next_is(at, '(')) RUN_Error(kErrNoLeftParen);
  ++at.pos;
  for (std::size_t i = 0; i < functor.args.size(); ++i) {
    RNT_ReadTerm(*functor.args[i], at, value.args[i]);
    skip_spaces(at);
    if (!next_is(at, i + 1 < functor.args.size() ? ',' : ')')) RUN_Error(kErrNoCommaOrParen);
    ++at.pos;
  }
}

// The name held by a table reference of a fact; an unset one has none.
const std::string& table_name(const Value& table) {
  if (!table.set) RUN_Error(kErrUnsetTable);
  return table.text;
}

}  // namespace

void RNT_ReadTerm(const TypeDesc& type, LineCursor& at, Value& value) {
  skip_spaces(at);
  value.set = true;
  switch (type.kind) {
    case TypeDesc::Kind::kString:
    case TypeDesc::Kind::kTable:
      value.functor = 0;
      value.args.clear();
      read_string(at, value.text);
      return;
    case TypeDesc::Kind::kRecord:
      value.text.clear();
      read_record(type, at, value);
      return;
  }
}

void RNT_Consult(const TypeDesc& type, const std::string& file_name, KnowledgeBase& kb) {
  RUN_Cursor(kModule, kPosOpen);
  FactFile file(file_name);
  // One value serves every line, so its storage is reused.
  Value fact;
  std::string_view line;
  for (std::size_t number = 1;; ++number) {
    RUN_Cursor(kModule, kPosReadLine);
    if (!file.next_line(line)) return;
    // The loader's trap: an error in a line goes on with the line's place added.
    try {
      LineCursor at{line};
      RUN_Cursor(kModule, kPosReadFact);
      RNT_ReadTerm(type, at, fact);
      RUN_Cursor(kModule, kPosAssert);
      RNT_Assertz(type, fact, kb);
    } catch (const RunError& error) {
      throw error.on_fact_line(file_name, number);
    }
  }
}

void RNT_Assertz(const TypeDesc& type, const Value& fact, KnowledgeBase& kb) {
  assert(fact.functor >= 1 && static_cast<std::size_t>(fact.functor) <= type.alternatives.size());
  assert(fact.args.size() == type.alternatives[fact.functor - 1].args.size());
  (void)type;
  const std::vector<Value>& args = fact.args;
  switch (static_cast<FactKind>(fact.functor)) {
    case FactKind::kQuestion:
    case FactKind::kPreposition:
    case FactKind::kQsign:
    case FactKind::kVerb:
    case FactKind::kAlliance:
      kb.append_word(static_cast<FactKind>(fact.functor), args[0].text);
      return;
    case FactKind::kTable:
      kb.append_table(table_name(args[0]));
      return;
    case FactKind::kColumn:
      kb.append_column(table_name(args[0]), args[1].text);
      return;
    case FactKind::kDefaultColumn:
      kb.append_default_column(table_name(args[0]), args[1].text);
      return;
    case FactKind::kBind:
      kb.append_bind(table_name(args[0]), args[1].text, table_name(args[2]), args[3].text);
      return;
  }
}

}  // namespace varnek
