/*
 * Builds English plurals, recovers the singulars that give a plural back, and measures a bounded
 * edit distance between words. singulars_of makes three cut-back candidates and keeps only those
 * for which plural_of returns the input, so the two functions agree by construction. word_distance
 * fills a Damerau-Levenshtein table three rows at a time and stops once a whole row is above the
 * limit.
 */
#include "text/word_forms.h"

#include <algorithm>
#include <array>
#include <span>

namespace varnek {
namespace {

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool takes_es(std::string_view word) {
  return word.ends_with('s') || word.ends_with('x') || word.ends_with('z') ||
         word.ends_with("ch") || word.ends_with("sh");
}

}  // namespace

std::string plural_of(std::string_view word) {
  std::string plural(word);
  if (word.empty()) return plural;
  if (takes_es(word)) {
    plural += "es";
  } else if (word.size() >= 2 && word.back() == 'y' && !is_vowel(word[word.size() - 2])) {
    plural.pop_back();
    plural += "ies";
  } else {
    plural += 's';
  }
  return plural;
}

void singulars_of(std::string_view word, std::vector<std::string>& singulars) {
  std::string candidates[3];
  if (word.ends_with('s')) candidates[0] = word.substr(0, word.size() - 1);
  if (word.ends_with("es")) candidates[1] = word.substr(0, word.size() - 2);
  if (word.ends_with("ies")) candidates[2] = std::string(word.substr(0, word.size() - 3)) + 'y';
  for (std::string& candidate : candidates) {
    if (!candidate.empty() && plural_of(candidate) == word) {
      singulars.push_back(std::move(candidate));
    }
  }
}

std::size_t word_distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t too_far = limit + 1;
  // The length difference is a lower bound on the distance, so a gap above the limit needs no
  // table.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return too_far;
  // Three rows of the distance table: two back (for swaps), one back, this
  // one. Known words are short, so they fit in place.
  constexpr std::size_t kInPlace = 64;
  std::array<std::size_t, 3 * (kInPlace + 1)> in_place;
  std::vector<std::size_t> on_heap;
  std::size_t* table = in_place.data();
  if (b.size() > kInPlace) {
    on_heap.resize(3 * (b.size() + 1));
    table = on_heap.data();
  }
  std::span<std::size_t> rows[3];
  for (std::size_t r = 0; r < 3; ++r) rows[r] = std::span(table + r * (b.size() + 1), b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) rows[1][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Row i is kept in slot (i + 1) % 3, and row 0 filled slot 1.
    std::span<std::size_t> row = rows[(i + 1) % 3];
    std::span<const std::size_t> previous = rows[i % 3];
    std::span<const std::size_t> before = rows[(i + 2) % 3];
    row[0] = i;
    std::size_t smallest = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      smallest = std::min(smallest, row[j]);
    }
    // No cell of a later row can be below this row's smallest, so the result would exceed the
    // limit anyway.
    if (smallest > limit) return too_far;
  }
  return std::min(rows[(a.size() + 1) % 3][b.size()], too_far);
}

}  // namespace varnek
