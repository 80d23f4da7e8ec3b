#include "kb/fact_line.h"

namespace varnek {
namespace {

// The bytes that end a functor, and those that end the plain run of a quoted
// name (its closing quote, or a backslash, which this reader leaves to
// RNT_ReadTerm). The line feed ends both, so that a scan never runs past its
// line, and so does the carriage return, which RNT_ReadTerm never sees.
enum : std::uint8_t { kEndsFunctor = 1, kEndsName = 2 };

constexpr std::array<std::uint8_t, 256> kStops = [] {
  std::array<std::uint8_t, 256> stops{};
  for (unsigned char c : {'(', ',', ')', ']'}) stops[c] |= kEndsFunctor;
  for (unsigned char c : {'"', '\\'}) stops[c] |= kEndsName;
  for (unsigned char c : {'\n', '\r'}) stops[c] |= kEndsFunctor | kEndsName;
  return stops;
}();

bool stops(char c, std::uint8_t what) { return kStops[static_cast<unsigned char>(c)] & what; }

const char* skip_spaces(const char* at) {
  while (*at == ' ') ++at;
  return at;
}

// True iff `name` is a functor that RNT_ReadTerm reads as a whole when a left
// parenthesis follows it: a name without the bytes that end a functor.
bool is_plain_functor(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (stops(c, kEndsFunctor)) return false;
  }
  return true;
}

// True iff every argument of `functor` is read as a quoted name.
bool takes_names_only(const Functor& functor) {
  if (functor.args.empty() || functor.args.size() > FactLine::kMaxArgs) return false;
  for (const TypeDesc* arg : functor.args) {
    if (arg->kind == TypeDesc::Kind::kRecord) return false;
  }
  return true;
}

}  // namespace

FactLineReader::FactLineReader(const TypeDesc& type) : type_(type) {
  for (std::size_t i = 0; i < type.alternatives.size(); ++i) {
    const Functor& alternative = type.alternatives[i];
    if (!takes_names_only(alternative) || !is_plain_functor(alternative.name)) continue;
    by_first_byte_[static_cast<unsigned char>(alternative.name.front())].push_back(
        static_cast<int>(i) + 1);
  }
}

int FactLineReader::functor_at(const char* at) const {
  for (int number : by_first_byte_[static_cast<unsigned char>(*at)]) {
    // Compared in place: functors are a few bytes, fewer than a call costs.
    // No name holds a line feed, so the comparison stops on the line.
    const std::string& name = type_.alternatives[number - 1].name;
    std::size_t i = 1;
    while (i < name.size() && at[i] == name[i]) ++i;
    if (i == name.size() && at[i] == '(') return number;
  }
  return 0;
}

bool FactLineReader::read(std::string_view line, FactLine& fact) {
  line_.assign(line);
  line_ += '\n';
  return read_fact(line_.data(), fact) != nullptr;
}

std::size_t FactLineReader::read_first_line(std::string_view lines, FactLine& fact) const {
  const char* end = read_fact(lines.data(), fact);
  if (end == nullptr || *end != '\n') return 0;
  return end + 1 - lines.data();
}

const char* FactLineReader::read_fact(const char* at, FactLine& fact) const {
  at = skip_spaces(at);
  fact.functor = functor_at(at);
  if (fact.functor == 0) return nullptr;
  const Functor& functor = type_.alternatives[fact.functor - 1];
  at += functor.name.size();
  fact.arg_count = functor.args.size();
  for (std::size_t i = 0; i < fact.arg_count; ++i) {
    at = skip_spaces(at + 1);
    if (*at != '"') return nullptr;
    const char* name = ++at;
    while (!stops(*at, kEndsName)) ++at;
    if (*at != '"') return nullptr;
    fact.args[i] = HashedName(std::string_view(name, at - name));
    at = skip_spaces(at + 1);
    if (*at != (i + 1 < fact.arg_count ? ',' : ')')) return nullptr;
  }
  return at + 1;
}

void append_fact(int functor, const HashedName* args, KnowledgeBase& kb) {
  switch (static_cast<FactKind>(functor)) {
    case FactKind::kQuestion:
    case FactKind::kPreposition:
    case FactKind::kQsign:
    case FactKind::kVerb:
    case FactKind::kAlliance:
      kb.append_word(static_cast<FactKind>(functor), args[0]);
      return;
    case FactKind::kTable:
      kb.append_table(args[0]);
      return;
    case FactKind::kColumn:
      kb.append_column(args[0], args[1]);
      return;
    case FactKind::kDefaultColumn:
      kb.append_default_column(args[0], args[1]);
      return;
    case FactKind::kBind:
      kb.append_bind(args[0], args[1], args[2], args[3]);
      return;
  }
}

}  // namespace varnek
