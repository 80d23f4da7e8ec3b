#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varnek {

// The bytes of a name as the hash and the name table's comparison read them.
namespace name_bytes {

// Loads of a fixed size, which compile to single moves.
inline std::uint64_t load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

inline std::uint32_t load4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// The first and last eight bytes of `name`, or for a shorter name its first
// and last four (or first, middle and last byte): together with the length
// these are every byte of a name of up to 16 bytes. Names are short, so most
// are read as two loads that overlap, not byte by byte or by a call.
inline std::uint64_t ends_of(std::string_view name, std::uint64_t& last) {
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

}  // namespace name_bytes

/// The hash the name table files `name` under. Inline: it runs for every name
/// of every fact loaded and every word of every question.
inline std::uint32_t name_hash(std::string_view name) {
  // Eight bytes at a time, each word folded in by a multiply.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = name.size() * kMultiplier;
  for (std::size_t i = 0; i + 16 < name.size(); i += 8) {
    h = (h ^ name_bytes::load8(name.data() + i)) * kMultiplier;
    h ^= h >> 29;
  }
  // The first bytes again when the name is long; harmless for a hash.
  std::uint64_t last;
  h = (h ^ name_bytes::ends_of(name.size() > 16 ? name.substr(name.size() - 16) : name, last)) *
      kMultiplier;
  h ^= h >> 29;
  h = (h ^ last) * kMultiplier;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace varnek
