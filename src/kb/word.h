#pragma once

#include <string_view>

#include "kb/name_table.h"

namespace varnek {

/// The number of a text that is no name of the knowledge base.
inline constexpr NameTable::Id kNoName = NameTable::kNone;

/// A word of a question together with its number in the knowledge base's name
/// table (kNoName when the knowledge base never names it). The number is
/// looked up once, when the word is made, so that every later test of the
/// word is a comparison of numbers. `text` views bytes owned elsewhere: the
/// question or the knowledge base.
struct Word {
  std::string_view text;
  NameTable::Id id = kNoName;

  bool operator==(const Word&) const = default;
};

}  // namespace varnek
