#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnek::fuzz {

/// Stops the run when a property of the program does not hold for the current
/// input. The abort is a finding: the fuzzer keeps the input that caused it.
inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

/// True iff `text` holds an even number of single quotes.
inline bool quotes_balance(std::string_view text) {
  std::size_t quotes = 0;
  for (char c : text) quotes += c == '\'';
  return quotes % 2 == 0;
}

}  // namespace varnek::fuzz
