#include "kb/name_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "console/run_error.h"

namespace varnek {

namespace {

// Loads of a fixed size, which compile to single moves.
std::uint64_t load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

std::uint32_t load4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// The first and last eight bytes of `name`, or for a shorter name its first
// and last four (or first, middle and last byte): together with the length
// these are every byte of a name of up to 16 bytes. Names are short, so most
// are read as two loads that overlap, not byte by byte or by a call.
std::uint64_t ends_of(std::string_view name, std::uint64_t& last) {
  const char* p = name.data();
  std::size_t n = name.size();
  if (n >= 8) {
    last = load8(p + n - 8);
    return load8(p);
  }
  last = 0;
  if (n >= 4) return std::uint64_t{load4(p)} << 32 | load4(p + n - 4);
  if (n == 0) return 0;
  auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
  return byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1);
}

// The same test as a == b, without a call for names of a few bytes.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  std::uint64_t a_last, b_last;
  return ends_of(a, a_last) == ends_of(b, b_last) && a_last == b_last;
}

// At most 2^31 names, so that twice as many slots are numbered in 32 bits.
constexpr std::size_t kMaxSlots = std::size_t{1} << 32;

}  // namespace

std::uint32_t NameTable::hash(std::string_view name) {
  // Eight bytes at a time, each word folded in by a multiply; names are short
  // and this runs for every word of every question.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = name.size() * kMultiplier;
  for (std::size_t i = 0; i + 16 < name.size(); i += 8) {
    h = (h ^ load8(name.data() + i)) * kMultiplier;
    h ^= h >> 29;
  }
  // The first bytes again when the name is long; harmless for a hash.
  std::uint64_t last;
  h = (h ^ ends_of(name.size() > 16 ? name.substr(name.size() - 16) : name, last)) * kMultiplier;
  h ^= h >> 29;
  h = (h ^ last) * kMultiplier;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

[[gnu::always_inline]] inline std::size_t NameTable::find_slot(std::string_view name,
                                                               std::uint32_t h) const {
  for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
    std::uint32_t slot = slots_[i];
    if (slot == 0) return i;
    if ((slot & ~mask_) == (h & ~mask_) && same_name(this->name(entry_of(slot) - 1), name)) {
      return i;
    }
  }
}

std::size_t NameTable::slot_of(std::string_view name, std::uint32_t h) const {
  return find_slot(name, h);
}

NameTable::Id NameTable::intern(const HashedName& hashed) {
  if (2 * (size() + 1) > slots_.size()) grow();
  std::string_view name = hashed.text;
  std::uint32_t h = hashed.hash;
  std::uint32_t& slot = slots_[find_slot(name, h)];
  if (slot != 0) return entry_of(slot) - 1;
  // Each name's offset and length are numbered in 32 bits.
  if (bytes_.size() + name.size() > std::numeric_limits<std::uint32_t>::max()) {
    RUN_Error(kErrKnowledgeMemory);
  }
  Id id = static_cast<Id>(size());
  bytes_.append(name.data(), name.size());
  bounds_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  slot = (h & ~mask_) | (id + 1);
  return id;
}

void NameTable::reserve(std::size_t count) {
  std::size_t slot_count = 64;
  while (slot_count < 2 * count && slot_count <= kMaxSlots) slot_count *= 2;
  if (slot_count > slots_.size() && slot_count <= kMaxSlots) grow(slot_count);
}

void NameTable::grow(std::size_t slot_count) {
  slot_count = std::max(slot_count, slots_.empty() ? std::size_t{64} : slots_.size() * 2);
  if (slot_count > kMaxSlots) RUN_Error(kErrKnowledgeMemory);
  // The old slots keep only part of each hash: every name is hashed again,
  // so they are given back before the new ones are taken (assign_zeros).
  slots_.assign_zeros(slot_count);
  mask_ = static_cast<std::uint32_t>(slot_count - 1);
  for (Id id = 0; id < size(); ++id) {
    std::uint32_t h = hash(name(id));
    std::size_t i = h & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = (h & ~mask_) | (id + 1);
  }
}

}  // namespace varnek
