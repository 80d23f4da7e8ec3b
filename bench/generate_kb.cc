// Writes a fact file of exactly FACTS facts (lines) to standard output: the
// shipped sample's facts first (so the self-test still passes), then a
// generated schema and vocabulary. Deterministic for a given seed.
//
// usage: generate_kb FACTS SEED SAMPLE_FACT_FILE > varnek.dba
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The facts of table `t`, so that the store grows evenly: the table, its
// columns and default column, a join and some vocabulary.
std::vector<std::string> block(long t, std::mt19937& random) {
  std::vector<std::string> facts;
  auto add = [&](const std::string& fact) { facts.push_back(fact + "\n"); };
  std::string table = "\"t" + std::to_string(t) + "\"";
  add("table(" + table + ")");
  for (int c = 0; c < 5; ++c)
    add("column(" + table + ",\"c" + std::to_string(random() % 50) + "\")");
  add("default_column(" + table + ",\"name\")");
  // Joins form long chains with a few jumps, the shape of a real schema.
  long other = t > 0 ? (random() % 8 == 0 ? static_cast<long>(random() % t) : t - 1) : 1;
  add("bind(" + table + ",\"t" + std::to_string(other) + "_id\",\"t" + std::to_string(other) +
      "\",\"id\")");
  add("question(\"Q" + std::to_string(t) + " phrase\")");
  add("verb(\"v" + std::to_string(t) + "\")");
  add((t % 2 ? "preposition(\"p" : "alliance(\"a") + std::to_string(t) + "\")");
  return facts;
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
  for (long t = 0; written < facts; ++t) {
    for (const std::string& fact : block(t, random)) {
      if (written == facts) break;
      std::fputs(fact.c_str(), stdout);
      ++written;
    }
  }
  return 0;
}
