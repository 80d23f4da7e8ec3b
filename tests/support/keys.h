#pragma once

#include <vector>

#include "console/key_source.h"

namespace varnek::support {

/// The keys a source gives until the input ends.
inline std::vector<Key> keys_until_end(KeySource& source) {
  std::vector<Key> keys;
  for (Key key = source.next_key(); key != kInputEnded; key = source.next_key()) {
    keys.push_back(key);
  }
  return keys;
}

}  // namespace varnek::support
