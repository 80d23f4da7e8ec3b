// Writes COUNT question lines that all translate with the shipped sample fact
// file, no two alike (see question_writer.h). Deterministic for a given seed.
//
// usage: generate_questions COUNT [SEED] > questions.txt
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/question_writer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: generate_questions COUNT [SEED]\n", stderr);
    return 2;
  }
  long count = std::atol(argv[1]);
  varnek::bench::QuestionWriter writer(argc == 3 ? static_cast<unsigned>(std::atol(argv[2])) : 1);
  for (long n = 0; n < count; ++n) {
    std::string q = writer.question(n);
    q += '\n';
    std::fwrite(q.data(), 1, q.size(), stdout);
  }
  return 0;
}
