#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kb/name_hash.h"
#include "kb/store.h"

namespace varnek {

struct HashedName;

/// Every distinct name of the knowledge base, stored once and numbered in the
/// order of first appearance. Facts hold these numbers, so a fact costs a few
/// bytes whatever its names, and equal names compare as equal numbers.
class NameTable {
 public:
  using Id = std::uint32_t;

  /// The number of `name`, adding it when it is new. Raises run-time error
  /// 1002 when the table cannot hold more names.
  /// (A plain name is hashed on the spot; see HashedName.)
  Id intern(const HashedName& name);

  /// The hash the table files `name` under. Public so that a name can be
  /// hashed where it is read, apart from where it is interned.
  static std::uint32_t hash(std::string_view name) { return name_hash(name); }

  /// Brings the slot where the name of hash `hash` is or would go into the
  /// cache, so that interning it a little later does not wait for memory.
  void prefetch(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_], 1);
  }

  /// The number no name has.
  static constexpr Id kNone = 0xFFFFFFFF;

  /// The number of `name`, or kNone when it was never interned. A plain number
  /// rather than an optional: every word of every question is looked up, and
  /// an optional comes back through memory in two parts.
  /// Inline, for the same reason.
  Id id_of(std::string_view name) const {
    if (slots_.empty()) return kNone;
    std::uint32_t h = hash(name);
    if (!may_hold(h)) return kNone;
    // An empty slot holds 0, so its entry - 1 wraps round to kNone.
    return entry_of(slots_[slot_of(name, h)]) - 1;
  }

  /// The number of `name`, or nothing when it was never interned.
  std::optional<Id> find(std::string_view name) const {
    Id id = id_of(name);
    if (id == kNone) return std::nullopt;
    return id;
  }

  /// The name of number `id`. The view stays valid until the next intern().
  std::string_view name(Id id) const {
    return std::string_view(bytes_.data() + bounds_[id], bounds_[id + 1] - bounds_[id]);
  }

  /// Makes room for `count` names in all, so that the table does not grow
  /// (and hash every name again) on the way there.
  void reserve(std::size_t count);

  /// How many distinct names there are.
  std::size_t size() const { return bounds_.size() - 1; }

 private:
  std::size_t slot_of(std::string_view name, std::uint32_t h) const;
  // slot_of() itself, inlined where the table calls it (interning).
  std::size_t find_slot(std::string_view name, std::uint32_t h) const;
  // False when no name of hash `h` was interned; true when one may have been.
  bool may_hold(std::uint32_t h) const {
    std::uint32_t bit = h & seen_mask_;
    return seen_[bit / 64] >> (bit % 64) & 1;
  }
  // Records in seen_ that a name of hash `h` is interned.
  void note_seen(std::uint32_t h) {
    std::uint32_t bit = h & seen_mask_;
    seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  // The id + 1 held by `slot`, 0 when it is empty.
  std::uint32_t entry_of(std::uint32_t slot) const { return slot & mask_; }
  // Doubles the slots, or takes `slot_count` of them when that is more.
  void grow(std::size_t slot_count = 0);

  ByteStore bytes_;  // the names, one after the other in the order of their numbers
  // Name `id` is bytes_[bounds_[id], bounds_[id + 1]): one bound per name.
  Store<std::uint32_t> bounds_ = Store<std::uint32_t>(1, 0);
  // Open addressing over a power of two of slots, at least twice as many as
  // names. A slot's low bits (mask_) hold id + 1, 0 when it is empty; there are
  // more of them than ids, so its high bits are free to hold the same high bits
  // of the name's hash, which decide most probes without reading the name. The
  // low bits of the hash are the slot's own position.
  Store<std::uint32_t> slots_;
  std::uint32_t mask_ = 0;  // slots_.size() - 1
  // A bit for each value of the hash's low bits, four for each slot, set when
  // a name with those bits is interned. Most words of a question are no name
  // at all (values), and a large table's slots are far from the cache: these
  // bits, an eighth of the slots' size, answer most of those words without
  // reading a slot.
  Store<std::uint64_t> seen_;
  std::uint32_t seen_mask_ = 0;  // the number of bits - 1
};

/// A name with its hash, for a name hashed where it is read and interned
/// elsewhere. Made from a plain name, it hashes it on the spot.
struct HashedName {
  HashedName() = default;
  HashedName(std::string_view text)
      : text(text), hash(NameTable::hash(text)) {}                             // NOLINT: implicit
  HashedName(const std::string& text) : HashedName(std::string_view(text)) {}  // NOLINT: implicit
  HashedName(const char* text) : HashedName(std::string_view(text)) {}         // NOLINT: implicit
  HashedName(std::string_view text, std::uint32_t hash) : text(text), hash(hash) {}

  std::string_view text;
  std::uint32_t hash = 0;
};

}  // namespace varnek
