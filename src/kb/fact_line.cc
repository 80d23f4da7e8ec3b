#include "kb/fact_line.h"

#include <bit>
#include <cstring>

namespace varnek {
namespace {

// The bytes that end a functor where RNT_ReadTerm reads one, and the line feed
// and carriage return: no functor this reader matches holds one of them, so a
// match never runs past the end of its line.
bool ends_functor(char c) {
  return c == '(' || c == ',' || c == ')' || c == ']' || c == '\n' || c == '\r';
}

constexpr std::size_t kBlock = FactLineReader::kBlock;
static_assert(kBlock <= PaddedBytes::kPadding,
              "a block loaded at a line feed stays in the padding");

// Sixteen bytes, compared a whole block at a time (the compiler's vector
// type: SSE2 on x86-64, NEON on ARM, plain words elsewhere).
using Block = unsigned char __attribute__((vector_size(kBlock)));

Block load_block(const char* at) {
  Block block;
  std::memcpy(&block, at, kBlock);
  return block;
}

// The offset of the first nonzero byte of `marks`, or kBlock when there is none.
std::size_t first_marked(Block marks) {
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, kBlock);
  for (std::size_t i = 0; i < 2; ++i) {
    if (halves[i] == 0) continue;
    int bit = std::endian::native == std::endian::little ? std::countr_zero(halves[i])
                                                         : std::countl_zero(halves[i]);
    return i * 8 + static_cast<std::size_t>(bit) / 8;
  }
  return kBlock;
}

// The first byte from `at` on that ends the plain run of a quoted name: its
// closing quote, a backslash (escapes are left to RNT_ReadTerm), or the line
// feed or carriage return, so that the scan never runs past its line. A block
// at a time: names are short, and a byte-by-byte scan pays a mispredicted
// branch at the end of nearly every one.
const char* name_end(const char* at) {
  for (;;) {
    Block bytes = load_block(at);
    auto marks = (bytes == '"') | (bytes == '\\') | (bytes == '\n') | (bytes == '\r');
    std::size_t offset = first_marked(reinterpret_cast<Block>(marks));
    if (offset < kBlock) return at + offset;
    at += kBlock;
  }
}

const char* skip_spaces(const char* at) {
  while (*at == ' ') ++at;
  return at;
}

// True iff `name` is a functor that RNT_ReadTerm reads as a whole when a left
// parenthesis follows it: a name without the bytes that end a functor.
bool is_plain_functor(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (ends_functor(c)) return false;
  }
  return true;
}

// True iff every argument of `functor` is read as a quoted name that may hold
// any text. A name limited to choices is left to RNT_ReadTerm, which names
// the error of a wrong one; such facts are a line or two in a file.
bool takes_names_only(const Functor& functor) {
  if (functor.args.empty() || functor.args.size() > FactLine::kMaxArgs) return false;
  for (const TypeDesc* arg : functor.args) {
    if (arg->kind == TypeDesc::Kind::kRecord || !arg->choices.empty()) return false;
  }
  return true;
}

}  // namespace

FactLineReader::FactLineReader(const TypeDesc& type) : type_(type) {
  for (std::size_t i = 0; i < type.alternatives.size(); ++i) {
    const Functor& alternative = type.alternatives[i];
    const std::string& name = alternative.name;
    // A name that fills a block with its parenthesis is left to RNT_ReadTerm.
    if (!takes_names_only(alternative) || !is_plain_functor(name) || name.size() >= kBlock) {
      continue;
    }
    Candidate candidate{static_cast<int>(i) + 1, {}, {}};
    std::memcpy(candidate.bytes.data(), name.data(), name.size());
    candidate.bytes[name.size()] = '(';
    std::fill_n(candidate.mask.begin(), name.size() + 1, 0xFF);
    by_first_byte_[static_cast<unsigned char>(name.front())].push_back(candidate);
  }
}

int FactLineReader::functor_at(const char* at) const {
  const std::vector<Candidate>& candidates = by_first_byte_[static_cast<unsigned char>(*at)];
  if (candidates.empty()) return 0;
  Block line = load_block(at);
  for (const Candidate& candidate : candidates) {
    Block bytes, mask;
    std::memcpy(&bytes, candidate.bytes.data(), kBlock);
    std::memcpy(&mask, candidate.mask.data(), kBlock);
    if (first_marked((line ^ bytes) & mask) == kBlock) return candidate.number;
  }
  return 0;
}

bool FactLineReader::read(std::string_view line, FactLine& fact) {
  line_.assign(line, "\n");
  return read_fact(line_.bytes().data(), fact) != nullptr;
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
    at = name_end(at);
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
    case FactKind::kLanguage:
      kb.append_language(args[0].text);
      return;
    case FactKind::kAlias:
      kb.append_alias(args[0], args[1]);
      return;
  }
}

}  // namespace varnek
