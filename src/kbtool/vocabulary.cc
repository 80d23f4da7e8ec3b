/*
 * Loads the vocabulary facts from a fact file or from the built-in sample, and gives the sample's
 * remaining facts as its schema part. Each public function first reads the facts into a vector of
 * Value, through sample_facts or read_fact_file. It then keeps or drops each fact by
 * is_vocabulary_fact, so load_vocabulary and sample_schema_facts take complementary parts of the
 * sample. Facts are moved out of the read vector, which is discarded afterwards.
 */
#include "kbtool/vocabulary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kb/fact_reader.h"
#include "kbtool/fact_text.h"
#include "kbtool/sample_facts.h"

namespace varnek {
namespace {

// Every fact of the built-in sample; the text is part of the program, so a
// failure here is a fault of the build, not of the user's input.
std::vector<Value> sample_facts() {
  std::vector<Value> facts;
  if (read_fact_text(fact_type(), sample_fact_text(), collect_into(facts))) {
    std::fputs("varnek-kb: the built-in sample fact file does not read\n", stderr);
    std::abort();
  }
  return facts;
}

}  // namespace

bool load_vocabulary(const std::string& file_name, std::vector<Value>& vocabulary,
                     std::string& error) {
  std::vector<Value> facts;
  if (file_name.empty()) {
    facts = sample_facts();
  } else {
    FactError bad = read_fact_file(fact_type(), file_name, collect_into(facts));
    // A nonzero system_code is checked before the parse error, so a missing file or a directory is
    // reported with the system's text rather than as a bad line.
    if (bad.system_code != 0) {
      error =
          "cannot read the vocabulary file " + file_name + ": " + std::strerror(bad.system_code);
      return false;
    }
    if (bad) {
      error = file_name + ":" + std::to_string(bad.line) +
              ": not a fact: " + std::string(fact_error_text(bad.number)) + " (error " +
              std::to_string(bad.number) + ")";
      return false;
    }
  }
  // Counting from the size before appending lets a caller pass a vocabulary that already holds
  // facts; the check fails only when this file added none.
  std::size_t before = vocabulary.size();
  for (Value& fact : facts) {
    if (is_vocabulary_fact(fact)) vocabulary.push_back(std::move(fact));
  }
  if (vocabulary.size() == before) {
    error = "the vocabulary file " + file_name +
            " holds no question, preposition, qsign, verb or alliance fact";
    return false;
  }
  return true;
}

std::vector<Value> sample_schema_facts() {
  std::vector<Value> schema;
  // Reads and parses the whole sample again on each call, keeping the facts that load_vocabulary
  // would skip.
  for (Value& fact : sample_facts()) {
    if (!is_vocabulary_fact(fact)) schema.push_back(std::move(fact));
  }
  return schema;
}

}  // namespace varnek
