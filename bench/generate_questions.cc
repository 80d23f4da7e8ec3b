// Writes COUNT question lines that all translate with the shipped sample fact
// file: the sample questions and typed variations, in rotation.
//
// usage: generate_questions COUNT > questions.txt
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "driver/self_test.h"

namespace {

// Typed variations beside the sample questions; every line fits the 79 bytes
// a typed line may hold.
constexpr std::string_view kTyped[] = {
    "Which shops has good tuborg or goods with price 300?",
    "How much goods are in shop zorka?",
    "Which peoples sells good baltica and goods with price 500?",
    "How much peoples sells good milk?",
    "Which shops with INN 42 has goods bread?",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: generate_questions COUNT\n", stderr);
    return 2;
  }
  std::vector<std::string_view> questions;
  for (std::string_view q : varnek::kSelfTestQuestions) {
    if (q.size() <= 79) questions.push_back(q);
  }
  questions.insert(questions.end(), std::begin(kTyped), std::end(kTyped));
  long count = std::atol(argv[1]);
  for (long i = 0; i < count; ++i) {
    std::string_view q = questions[static_cast<std::size_t>(i) % questions.size()];
    std::fwrite(q.data(), 1, q.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
