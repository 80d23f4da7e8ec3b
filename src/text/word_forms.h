#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek {

/// The English plural of a lower-case word (or of the last word of a phrase):
/// `es` after s, x, z, ch and sh; `ies` for a `y` after a consonant; `s`
/// otherwise. Empty for an empty word.
std::string plural_of(std::string_view word);

/// Every word whose plural (by plural_of) is `word`, appended to `singulars`:
/// `word` without its `s`, without its `es`, or with `ies` turned into `y`,
/// whichever of these give `word` back. "houses" has two (house, hous), which
/// is harmless: a question only ever uses the real one.
void singulars_of(std::string_view word, std::vector<std::string>& singulars);

/// The Damerau-Levenshtein distance of two texts (optimal string alignment:
/// insertions, deletions, substitutions and swaps of neighbouring bytes, each
/// counting one), or `limit` + 1 when it is above `limit`.
std::size_t word_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace varnek
