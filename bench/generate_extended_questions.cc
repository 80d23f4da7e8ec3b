// Writes COUNT question lines in the extended language over the schema of a
// fact file, none of which the classic rules translate: plural table words,
// column words with blanks, comparisons, values of one or two words, and
// conditions on a table bound to the subject. One value of each line spells
// the line's number, so no line repeats. Deterministic for a given seed.
// With FORMS "answers", each line instead asks for chosen columns, an
// aggregate, sorted rows or a count per group, over such conditions.
//
// usage: generate_extended_questions COUNT FACT_FILE [SEED [FORMS]] > questions.txt
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/question_writer.h"

namespace {

// The quoted arguments of a fact line (no escapes: varnek-kb writes none for
// plain schemas), or nothing when the line is not of kind `kind`.
std::vector<std::string> arguments(const std::string& line, std::string_view kind) {
  std::vector<std::string> args;
  if (!line.starts_with(std::string(kind) + "(")) return args;
  for (std::size_t at = line.find('"'); at != std::string::npos;) {
    std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos) break;
    args.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('"', end + 1);
  }
  return args;
}

struct Table {
  std::vector<std::string> columns;
  std::vector<std::string> bound;  // the tables a bind fact joins it with, either way
  bool has_default = false;
};

// The English plural of a table word, as the extended rules read it.
std::string plural(const std::string& word) {
  if (word.ends_with("y") && word.size() > 1 &&
      std::string_view("aeiou").find(word[word.size() - 2]) == std::string_view::npos) {
    return word.substr(0, word.size() - 1) + "ies";
  }
  for (std::string_view end : {"s", "x", "z", "ch", "sh"}) {
    if (word.ends_with(end)) return word + "es";
  }
  return word + "s";
}

// A name with its underscores written as blanks.
std::string words_of(std::string name) {
  for (char& c : name) {
    if (c == '_') c = ' ';
  }
  return name;
}

class QuestionWriter : private varnek::bench::ValueDraws {
 public:
  QuestionWriter(std::map<std::string, Table> tables, unsigned seed, bool answers)
      : ValueDraws(seed), answers_(answers) {
    for (auto& [name, table] : tables) {
      // Names in the plural already (the sample's shops and goods) are left
      // to the classic questions.
      if (table.has_default && !table.columns.empty() && !name.ends_with('s')) {
        names_.push_back(name);
      }
    }
    tables_ = std::move(tables);
  }

  bool ok() const { return !names_.empty(); }

  // The question of line `n`; it fits the 79 bytes a line may hold.
  std::string question(long n) {
    for (;;) {
      std::string v = unique_word(n);
      std::string q = answers_ ? answer_body(v) : body(v);
      if (q.size() <= 79) return q;
    }
  }

 private:
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[draw(from.size())];
  }

  // A condition on a column of `table`, with `v` among its values.
  std::string column_condition(const std::string& table, const std::string& v) {
    std::string column = words_of(pick(tables_[table].columns));
    switch (draw(4)) {
      case 0:
        return column + " " + v;
      case 1:
        return column + " " + v + " " + word();
      case 2:
        return column + " over " + number();
      default:
        return column + " containing " + v;
    }
  }

  std::string body(const std::string& v) {
    const std::string& subject = pick(names_);
    std::string phrase = draw(3) == 0 ? "How many " : "Which ";
    std::string q = phrase + plural(words_of(subject));
    const std::vector<std::string>& bound = tables_[subject].bound;
    switch (draw(3)) {
      case 0:
        return q + " with " + column_condition(subject, v) + "?";
      case 1:
        return q + " with " + column_condition(subject, word()) + " and " +
               column_condition(subject, v) + "?";
      default:
        if (bound.empty() || !tables_[bound.front()].has_default) {
          return q + " with " + column_condition(subject, v) + "?";
        }
        const std::string& other = pick(bound);
        if (!tables_[other].has_default) return q + " with " + column_condition(subject, v) + "?";
        return q + " with " + words_of(other) + " " + v + "?";
    }
  }

  // Chosen columns, an aggregate, sorted rows or a count per group of the
  // rows of one condition.
  std::string answer_body(const std::string& v) {
    static const std::vector<std::string> kAggregates = {"average", "sum", "highest", "lowest"};
    const std::string& subject = pick(names_);
    const std::string rows = plural(words_of(subject)) + " with " + column_condition(subject, v);
    const std::string column = words_of(pick(tables_[subject].columns));
    switch (draw(4)) {
      case 0:
        return "What is the " + column + " of " + rows + "?";
      case 1:
        return "What is the " + pick(kAggregates) + " " + column + " of " + rows + "?";
      case 2:
        return "Which " + rows + " sorted by " + column + (draw(2) == 0 ? " descending?" : "?");
      default:
        return "How many " + rows + " per " + column + "?";
    }
  }

  std::map<std::string, Table> tables_;
  std::vector<std::string> names_;  // tables with columns and a default column
  bool answers_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5 || (argc == 5 && std::string_view(argv[4]) != "answers")) {
    std::fputs("usage: generate_extended_questions COUNT FACT_FILE [SEED [answers]]\n", stderr);
    return 2;
  }
  long count = std::atol(argv[1]);
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "generate_extended_questions: cannot read %s\n", argv[2]);
    return 1;
  }
  std::map<std::string, Table> tables;
  for (std::string line; std::getline(in, line);) {
    if (auto args = arguments(line, "column"); args.size() == 2) {
      if (!args[1].ends_with("_id")) tables[args[0]].columns.push_back(args[1]);
    } else if (auto def = arguments(line, "default_column"); def.size() == 2) {
      tables[def[0]].has_default = true;
    } else if (auto bind = arguments(line, "bind"); bind.size() == 4 && bind[0] != bind[2]) {
      tables[bind[0]].bound.push_back(bind[2]);
      tables[bind[2]].bound.push_back(bind[0]);
    }
  }
  QuestionWriter writer(std::move(tables),
                        argc >= 4 ? static_cast<unsigned>(std::atol(argv[3])) : 1, argc == 5);
  if (!writer.ok()) {
    std::fputs("generate_extended_questions: no table with columns and a default column\n", stderr);
    return 1;
  }
  for (long n = 0; n < count; ++n) {
    std::string q = writer.question(n);
    q += '\n';
    std::fwrite(q.data(), 1, q.size(), stdout);
  }
  return 0;
}
