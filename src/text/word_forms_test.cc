/*
 * Checks plurals, the singulars recovered from plurals, and bounded edit distances.
 */
#include "text/word_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

// Each word is checked both for its plural and for its singulars.
TEST(WordFormsTest, PluralAndSingulars) {
  struct Case {
    std::string_view word;
    std::string_view plural;
    // Singulars come in candidate order: without s, without es, then with ies turned into y.
    std::vector<std::string> singulars;
  } const cases[] = {
      {"book", "books", {}},
      {"books", "bookses", {"book"}},
      {"address", "addresses", {}},
      {"box", "boxes", {}},
      {"branch", "branches", {}},
      {"branches", "brancheses", {"branche", "branch"}},
      {"wish", "wishes", {}},
      {"category", "categories", {}},
      {"categories", "categorieses", {"categorie", "category"}},
      {"day", "days", {}},
      {"invoice line", "invoice lines", {}},
      {"houses", "houseses", {"house", "hous"}},
      {"genres", "genreses", {"genre"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plural_of(c.word), c.plural) << c.word;
    std::vector<std::string> singulars;
    singulars_of(c.word, singulars);
    EXPECT_EQ(singulars, c.singulars) << c.word;
  }
}

// A swap of neighbouring letters ("whihc", "bokos") counts as one edit, just like one insertion
// ("albms").
TEST(WordFormsTest, DistanceCountsEditsAndSwaps) {
  struct Case {
    std::string_view a;
    std::string_view b;
    std::size_t distance;
  } const cases[] = {
      {"books", "books", 0},  {"bokos", "books", 1}, {"albms", "albums", 1},
      {"autor", "author", 1}, {"whihc", "which", 1}, {"xyzzy", "books", 3},
      {"", "ab", 2},          {"abc", "", 3},        {"ca", "abc", 3},
  };
  for (const Case& c : cases) {
    // With limit 2, any distance above 2 comes back as 3: "xyzzy" to "books", "abc" to "" and "ca"
    // to "abc" all give 3.
    EXPECT_EQ(word_distance(c.a, c.b, 2), c.distance) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace varnek
