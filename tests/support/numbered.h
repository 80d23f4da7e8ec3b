#pragma once

#include <string>

namespace varnek::support {

/// `prefix` followed by `number` in decimal, as the names of generated facts.
/// Built by appending: for `prefix + std::to_string(number)`, GCC 12 warns
/// falsely of overlapping copies (-Wrestrict) when it optimises.
inline std::string numbered(const char* prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

}  // namespace varnek::support
