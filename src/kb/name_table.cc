#include "kb/name_table.h"

#include <cstring>
#include <limits>

#include "console/run_error.h"

namespace varnek {

std::uint32_t NameTable::hash(std::string_view name) {
  // Eight bytes at a time, each word folded in by a multiply; names are short
  // and this runs for every word of every question.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = name.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, name.data() + i, name.size() - i);
  h = (h ^ tail) * kMultiplier;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t NameTable::slot_of(std::string_view name, std::uint32_t h) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == 0) return i;
    if (slot.hash == h && this->name(slot.entry - 1) == name) return i;
  }
}

std::optional<NameTable::Id> NameTable::find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  std::uint32_t entry = slots_[slot_of(name, hash(name))].entry;
  if (entry == 0) return std::nullopt;
  return entry - 1;
}

NameTable::Id NameTable::intern(std::string_view name) {
  if (2 * (spans_.size() + 1) > slots_.size()) grow();
  std::uint32_t h = hash(name);
  Slot& slot = slots_[slot_of(name, h)];
  if (slot.entry != 0) return slot.entry - 1;
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max() - 1;
  if (bytes_.size() + name.size() > kLimit || spans_.size() >= kLimit) {
    RUN_Error(kErrKnowledgeMemory);
  }
  Id id = static_cast<Id>(spans_.size());
  spans_.push_back(
      Span{static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(name.size())});
  bytes_.append(name);
  slot = Slot{id + 1, h};
  return id;
}

void NameTable::grow() {
  Store<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace varnek
