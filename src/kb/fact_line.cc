#include "kb/fact_line.h"

#include <cstring>

namespace varnek {
namespace {

// The bytes that end a functor, and those that end the plain run of a quoted
// name (its closing quote, or a backslash, which this reader leaves to
// RNT_ReadTerm).
enum : std::uint8_t { kEndsFunctor = 1, kEndsName = 2 };

constexpr std::array<std::uint8_t, 256> kStops = [] {
  std::array<std::uint8_t, 256> stops{};
  for (unsigned char c : {'(', ',', ')', ']'}) stops[c] |= kEndsFunctor;
  for (unsigned char c : {'"', '\\'}) stops[c] |= kEndsName;
  return stops;
}();

bool stops(char c, std::uint8_t what) { return kStops[static_cast<unsigned char>(c)] & what; }

const char* skip_spaces(const char* at, const char* end) {
  while (at != end && *at == ' ') ++at;
  return at;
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
    if (alternative.name.empty() || !takes_names_only(alternative)) continue;
    by_first_byte_[static_cast<unsigned char>(alternative.name.front())].push_back(
        static_cast<int>(i) + 1);
  }
}

int FactLineReader::find_functor(std::string_view functor) const {
  if (functor.empty()) return 0;
  for (int number : by_first_byte_[static_cast<unsigned char>(functor.front())]) {
    if (type_.alternatives[number - 1].name == functor) return number;
  }
  return 0;
}

bool FactLineReader::read(std::string_view line, FactLine& fact) const {
  const char* at = skip_spaces(line.data(), line.data() + line.size());
  const char* end = line.data() + line.size();
  // The functor ends where RNT_ReadTerm ends it, spaces included; only one
  // that a left parenthesis ends is taken.
  const char* functor = at;
  while (at != end && !stops(*at, kEndsFunctor)) ++at;
  if (at == end || *at != '(') return false;
  fact.functor = find_functor(std::string_view(functor, at - functor));
  if (fact.functor == 0) return false;
  fact.arg_count = type_.alternatives[fact.functor - 1].args.size();
  for (std::size_t i = 0; i < fact.arg_count; ++i) {
    at = skip_spaces(at + 1, end);
    if (at == end || *at != '"') return false;
    const char* name = ++at;
    while (at != end && !stops(*at, kEndsName)) ++at;
    if (at == end || *at != '"') return false;
    fact.args[i] = std::string_view(name, at - name);
    at = skip_spaces(at + 1, end);
    if (at == end || *at != (i + 1 < fact.arg_count ? ',' : ')')) return false;
  }
  return true;
}

void append_fact(int functor, const std::string_view* args, KnowledgeBase& kb) {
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
