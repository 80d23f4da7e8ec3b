#pragma once

#include <cstdio>
#include <cstdlib>

namespace varnek::fuzz {

/// Stops the run when a property of the program does not hold for the current
/// input. The abort is a finding: the fuzzer keeps the input that caused it.
inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

}  // namespace varnek::fuzz
