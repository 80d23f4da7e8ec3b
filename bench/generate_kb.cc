// Writes a fact file of about FACTS facts to standard output: the shipped
// sample's facts first (so the self-test still passes), then a generated
// schema and vocabulary. Deterministic for a given seed.
//
// usage: generate_kb FACTS SEED SAMPLE_FACT_FILE > varnek.dba
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

// One generated fact out of every ten of each kind, so that the store grows
// evenly: tables, their columns and default columns, joins and vocabulary.
void write_block(long t, std::mt19937& random) {
  std::printf("table(\"t%ld\")\n", t);
  for (int c = 0; c < 5; ++c)
    std::printf("column(\"t%ld\",\"c%lu\")\n", t, static_cast<unsigned long>(random() % 50));
  std::printf("default_column(\"t%ld\",\"name\")\n", t);
  // Joins form long chains with a few jumps, the shape of a real schema.
  long other = t > 0 ? (random() % 8 == 0 ? static_cast<long>(random() % t) : t - 1) : 1;
  std::printf("bind(\"t%ld\",\"t%ld_id\",\"t%ld\",\"id\")\n", t, other, other);
  std::printf("question(\"Q%ld phrase\")\n", t);
  std::printf("verb(\"v%ld\")\n", t);
  std::printf(t % 2 ? "preposition(\"p%ld\")\n" : "alliance(\"a%ld\")\n", t);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_kb FACTS SEED SAMPLE_FACT_FILE\n";
    return 2;
  }
  long facts = std::atol(argv[1]);
  std::mt19937 random(static_cast<unsigned>(std::atol(argv[2])));
  std::ifstream sample(argv[3], std::ios::binary);
  std::string line;
  long written = 0;
  while (std::getline(sample, line)) {
    std::printf("%s\n", line.c_str());
    ++written;
  }
  for (long t = 0; written < facts; ++t, written += 10) write_block(t, random);
  return 0;
}
