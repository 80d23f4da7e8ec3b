#include "kb/name_table.h"

#include <algorithm>
#include <limits>

#include "console/run_error.h"

namespace varnek {

namespace {

// The same test as a == b, without a call for names of a few bytes.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  std::uint64_t a_last, b_last;
  return name_bytes::ends_of(a, a_last) == name_bytes::ends_of(b, b_last) && a_last == b_last;
}

// The bits of NameTable::seen_ for each slot.
constexpr std::size_t kSeenBitsPerSlot = 4;

// At most 2^31 names, so that twice as many slots are numbered in 32 bits.
constexpr std::size_t kMaxSlots = std::size_t{1} << 32;

}  // namespace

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
  note_seen(h);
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
  // The hash has 32 bits, so no more bits than that are told apart.
  std::size_t seen_bits = std::min(slot_count * kSeenBitsPerSlot, std::size_t{1} << 32);
  seen_.assign_zeros(seen_bits / 64);
  seen_mask_ = static_cast<std::uint32_t>(seen_bits - 1);
  for (Id id = 0; id < size(); ++id) {
    std::uint32_t h = hash(name(id));
    std::size_t i = h & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = (h & ~mask_) | (id + 1);
    note_seen(h);
  }
}

}  // namespace varnek
