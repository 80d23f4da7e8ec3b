// Writes COUNT question lines that all translate with the shipped sample fact
// file: the sample questions and typed variations, in rotation.
//
// usage: generate_questions COUNT > questions.txt
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kQuestions[] = {
    "In which shops is good beer?",
    "In which shop is good cat?",
    "Which goods are in shop zorka?",
    "Which shops has good beer?",
    "How much shops has good beer?",
    "Which shops has good beer and goods with vendor tuborg?",
    "Which shops with name zorka has goods beer and tuborg?",
    "Which shops with name zorka has good tuborg with volume 1.5?",
    "Which peoples sells good tuborg?",
    "Which factorys supply for shops MosMart?",
    "How much factorys supply for shops with INN 1234567890?",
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
  long count = std::atol(argv[1]);
  constexpr long kKinds = sizeof(kQuestions) / sizeof(kQuestions[0]);
  for (long i = 0; i < count; ++i) {
    std::fputs(kQuestions[i % kKinds], stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
