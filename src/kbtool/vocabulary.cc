#include "kbtool/vocabulary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kbtool/fact_text.h"
#include "kbtool/sample_facts.h"

namespace varnek {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole content of `file_name`, or false with the system's reason in `error`.
bool read_whole_file(const std::string& file_name, std::string& text, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(file_name.c_str(), "rb"));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  char block[65536];
  std::size_t count;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) text.append(block, count);
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// Every fact of the built-in sample; the text is part of the program, so a
// failure here is a fault of the build, not of the user's input.
std::vector<Value> sample_facts() {
  std::vector<Value> facts;
  FactTextError error;
  if (!read_fact_text(sample_fact_text(), facts, error)) {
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
    std::string text;
    std::string reason;
    if (!read_whole_file(file_name, text, reason)) {
      error = "cannot read the vocabulary file " + file_name + ": " + reason;
      return false;
    }
    FactTextError bad;
    if (!read_fact_text(text, facts, bad)) {
      error = file_name + ":" + std::to_string(bad.line) +
              ": not a fact: " + std::string(fact_error_text(bad.number)) + " (error " +
              std::to_string(bad.number) + ")";
      return false;
    }
  }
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
  for (Value& fact : sample_facts()) {
    if (!is_vocabulary_fact(fact)) schema.push_back(std::move(fact));
  }
  return schema;
}

}  // namespace varnek
