#include "frontend_shared/example_questions.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "console/discarding_console.h"
#include "console/run_error.h"
#include "driver/question_translation.h"
#include "driver/self_test.h"
#include "sql/where_clause.h"
#include "text/word_forms.h"

namespace varnek {
namespace {

// The longest value from a sampled row that an example quotes, in bytes.
constexpr std::size_t kMaxValueBytes = 40;

// The most questions tried for one example: a large fact file whose tables
// give no question that translates costs no more than a small one.
constexpr int kMaxTries = 24;

// Tries questions: the statement of each that translates.
class Trial {
 public:
  explicit Trial(const KnowledgeBase& kb) : kb_(kb) {}

  std::optional<std::string> statement(std::string_view question) {
    if (question.size() > kMaxTypedLine) return std::nullopt;
    std::string sql;
    try {
      if (translate_question(kb_, console_, work_, question, sql) == QuestionOutcome::kStatement) {
        return sql;
      }
    } catch (const RunError&) {
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
  }

 private:
  const KnowledgeBase& kb_;
  DiscardingConsole console_;  // the messages of the questions tried are not shown
  QuestionWork work_;
};

bool ends_in_plural_s(std::string_view words) {
  return words.ends_with('s') && !words.ends_with("ss");
}

// A table or column name as a question writes it: in lower case, with its
// underscores as blanks.
std::string words_of(std::string_view name) {
  std::string words(name);
  for (char& c : words) {
    if (c == '_') c = ' ';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return words;
}

// The plural of a name's words; a name that ends in a plural `s` already is
// taken to be one (the sample's tables are named so).
std::string plural_words(std::string_view name) {
  std::string words = words_of(name);
  return ends_in_plural_s(words) ? words : plural_of(words);
}

// The ways to name one row of a table: the singular of a plural name, then
// the name's own words.
std::vector<std::string> singular_words(std::string_view name) {
  std::string words = words_of(name);
  std::vector<std::string> forms;
  if (ends_in_plural_s(words)) {
    singulars_of(words, forms);
    if (forms.size() > 1) forms.erase(forms.begin(), forms.end() - 1);
  }
  forms.push_back(words);
  return forms;
}

// The words that hold a question together, in the fact file's language.
struct Wording {
  std::vector<std::string> rows;     // phrases that ask for rows
  std::vector<std::string> count;    // phrases that ask for a count
  std::vector<std::string> linking;  // words between two tables
  std::vector<std::string> with;     // words before a column
  std::string qsign;
};

Wording wording_of(const KnowledgeBase& kb) {
  Wording wording;
  std::vector<std::string> signs = kb.words(FactKind::kQsign);
  wording.qsign = signs.empty() ? "" : signs.front();
  if (kb.extended_language()) {
    wording.rows = {"Which"};
    wording.count = {"How many"};
    wording.linking = {"have", "with"};
    wording.with = {"with"};
    return wording;
  }
  // The classic rules count with "How much" and list rows with the others.
  for (std::string& phrase : kb.words(FactKind::kQuestion)) {
    (phrase == "How much" ? wording.count : wording.rows).push_back(std::move(phrase));
  }
  // Shorter phrases and the plainest words read best: "Which" before "In
  // which", "has" before "sells".
  std::stable_sort(
      wording.rows.begin(), wording.rows.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), ' ') < std::count(b.begin(), b.end(), ' ');
      });
  wording.linking = kb.words(FactKind::kVerb);
  std::stable_partition(wording.linking.begin(), wording.linking.end(),
                        [](const std::string& word) { return word == "has" || word == "have"; });
  wording.with = kb.words(FactKind::kPreposition);
  std::stable_partition(wording.with.begin(), wording.with.end(),
                        [](const std::string& word) { return word == "with"; });
  return wording;
}

// What the examples are made of: the tables the database has, in file order,
// their columns and binds, the values of the sampled rows.
struct Material {
  const KnowledgeBase& kb;
  const DatabaseOutline* outline;
  Wording wording;
  std::vector<std::string> tables;
  std::vector<std::string> subjects;  // the join's two tables first, then the others
  std::vector<ColumnFact> columns;
  std::unordered_map<std::string, std::string> defaults;  // the first default column of each
  std::vector<BindFact> binds;
  std::optional<BindFact> join;  // the first bind between two tables that are there
};

Material material_of(const KnowledgeBase& kb, const DatabaseOutline* outline) {
  Material m{kb, outline,         wording_of(kb), {}, {}, kb.column_facts(),
             {}, kb.bind_facts(), std::nullopt};
  for (ColumnFact& fact : kb.default_column_facts()) {
    m.defaults.emplace(std::move(fact.table), std::move(fact.column));
  }
  for (std::string& table : kb.tables()) {
    if (!table.empty() && (outline == nullptr || outline->has_table(table))) {
      m.tables.push_back(std::move(table));
    }
  }
  // A set, not a search: a fact file may have a hundred thousand tables.
  std::unordered_set<std::string_view> present(m.tables.begin(), m.tables.end());
  for (const BindFact& bind : m.binds) {
    if (bind.table1 != bind.table2 && present.contains(bind.table1) &&
        present.contains(bind.table2)) {
      m.join = bind;
      break;
    }
  }
  if (m.join) m.subjects = {m.join->table1, m.join->table2};
  for (const std::string& table : m.tables) {
    if (!m.join || (table != m.join->table1 && table != m.join->table2)) {
      m.subjects.push_back(table);
    }
  }
  return m;
}

std::optional<std::string> default_column(const Material& m, const std::string& table) {
  auto found = m.defaults.find(table);
  if (found == m.defaults.end()) return std::nullopt;
  return found->second;
}

bool is_key(const Material& m, std::string_view table, std::string_view column) {
  for (const BindFact& bind : m.binds) {
    if ((bind.table1 == table && bind.column1 == column) ||
        (bind.table2 == table && bind.column2 == column)) {
      return true;
    }
  }
  std::string words = words_of(column);
  return words == "id" || words.ends_with(" id");
}

// A value of `column` from the sampled row of `table` that a question can
// hold: short, and without control bytes.
std::optional<std::string> sampled_value(const Material& m, std::string_view table,
                                         std::string_view column) {
  if (m.outline == nullptr) return std::nullopt;
  std::optional<std::string_view> value = m.outline->value(table, column);
  if (!value || value->empty() || value->size() > kMaxValueBytes) return std::nullopt;
  for (char c : *value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  }
  return std::string(*value);
}

// A column of `table` that is known to hold numbers and is no key: the first
// whose sampled value has a fraction (a price rather than a year), else the
// first.
std::optional<std::string> number_column(const Material& m, std::string_view table) {
  if (m.outline == nullptr || !m.outline->samples.contains(table)) return std::nullopt;
  std::optional<std::string> first;
  for (const ColumnFact& fact : m.columns) {
    if (fact.table != table || is_key(m, table, fact.column) ||
        !m.outline->numeric(table, fact.column)) {
      continue;
    }
    std::optional<std::string_view> value = m.outline->value(table, fact.column);
    if (value && value->find('.') != std::string_view::npos) return fact.column;
    if (!first) first = fact.column;
  }
  return first;
}

// A value quoted as a question quotes it, which is as a statement quotes a
// literal: between single quotes, each quote inside doubled.
std::string quoted_value(std::string_view value) {
  std::string quoted;
  append_quoted(quoted, value);
  return quoted;
}

// Tries questions for one example and keeps the first that translates.
class Builder {
 public:
  explicit Builder(const KnowledgeBase& kb) : trial_(kb) {}

  /// Offers a question; false once it is taken (or the tries are used up).
  /// With `shape`, only a statement that holds it is taken: a question read
  /// otherwise than meant is no example of its form.
  bool offer(const std::string& question, std::string_view shape = {}) {
    if (taken_ || ++tries_ > kMaxTries) return false;
    std::optional<std::string> sql = trial_.statement(question);
    if (sql && sql->find(shape) != std::string::npos) take(question, *sql);
    return !taken_;
  }

  /// Offers a question with a value in it, written before and after `value`:
  /// the value as it is when it reads as the quoted value does, else quoted.
  bool offer_value(const std::string& before, std::string_view value, const std::string& after) {
    if (taken_ || (tries_ += 2) > kMaxTries) return false;
    std::optional<std::string> quoted = trial_.statement(before + quoted_value(value) + after);
    std::string plain = before + std::string(value) + after;
    std::optional<std::string> as_is = trial_.statement(plain);
    if (as_is && (!quoted || *as_is == *quoted)) {
      take(plain, *as_is);
    } else if (quoted) {
      take(before + quoted_value(value) + after, *quoted);
    }
    return !taken_;
  }

  /// Ends one example: the next offers are for the next.
  void next() {
    taken_ = examples_.size() == kMaxExamples;
    tries_ = 0;
  }

  std::vector<std::string> examples() && { return std::move(examples_); }

 private:
  void take(const std::string& question, const std::string& sql) {
    // Two questions that ask the same are one example.
    if (!statements_.insert(sql).second) return;
    examples_.push_back(question);
    taken_ = true;
  }

  Trial trial_;
  std::vector<std::string> examples_;
  std::unordered_set<std::string> statements_;
  bool taken_ = false;
  int tries_ = 0;
};

// Rows of one table of the join, through the other, named by a value of its
// default column when one is known ("Which books have author Tolstoy?"),
// else by the table alone ("Which authors have books?").
void join_example(const Material& m, Builder& b) {
  if (!m.join) return;
  const std::string tables[2] = {m.join->table1, m.join->table2};
  for (int side = 1; side >= 0; --side) {
    const std::string& subject = tables[1 - side];
    const std::string& other = tables[side];
    std::optional<std::string> column = default_column(m, other);
    std::optional<std::string> value = column ? sampled_value(m, other, *column) : std::nullopt;
    if (!value) continue;
    for (const std::string& rows : m.wording.rows) {
      for (const std::string& link : m.wording.linking) {
        for (const std::string& word : singular_words(other)) {
          std::string before = rows + " " + plural_words(subject) + " " + link + " " + word + " ";
          if (!b.offer_value(before, *value, m.wording.qsign)) return;
        }
      }
    }
  }
  for (const std::string& rows : m.wording.rows) {
    for (const std::string& link : m.wording.linking) {
      if (!b.offer(rows + " " + plural_words(tables[1]) + " " + link + " " +
                   plural_words(tables[0]) + m.wording.qsign)) {
        return;
      }
    }
  }
}

// Rows with a value of a column: the default column's sampled value, else
// the number 1 in a key column.
void condition_example(const Material& m, Builder& b) {
  auto offer_all = [&](const std::string& table, const std::string& column,
                       std::string_view value) {
    for (const std::string& rows : m.wording.rows) {
      for (const std::string& with : m.wording.with) {
        std::string before =
            rows + " " + plural_words(table) + " " + with + " " + words_of(column) + " ";
        if (!b.offer_value(before, value, m.wording.qsign)) return false;
      }
    }
    return true;
  };
  for (const std::string& table : m.subjects) {
    std::optional<std::string> column = default_column(m, table);
    std::optional<std::string> value = column ? sampled_value(m, table, *column) : std::nullopt;
    if (value && !offer_all(table, *column, *value)) return;
  }
  if (m.outline != nullptr && !m.outline->samples.empty()) return;
  // The first few tables only: each is a walk through every column fact.
  std::size_t tried = std::min(m.subjects.size(), kMaxSampledTables);
  for (const std::string& table : std::span(m.subjects).first(tried)) {
    for (const ColumnFact& fact : m.columns) {
      if (fact.table == table && is_key(m, table, fact.column) &&
          !offer_all(table, fact.column, "1")) {
        return;
      }
    }
  }
}

// A count of one table's rows for each row of the other.
void grouped_example(const Material& m, Builder& b) {
  if (!m.join) return;
  for (const std::string& count : m.wording.count) {
    for (const std::string& word : singular_words(m.join->table2)) {
      if (!b.offer(count + " " + plural_words(m.join->table1) + " per " + word + m.wording.qsign,
                   " GROUP BY ")) {
        return;
      }
    }
  }
}

// The average of a column that holds numbers.
void average_example(const Material& m, Builder& b) {
  for (const std::string& table : m.subjects) {
    if (std::optional<std::string> column = number_column(m, table)) {
      if (!b.offer("What is the average " + words_of(*column) + " of " + plural_words(table) +
                       m.wording.qsign,
                   "avg(")) {
        return;
      }
    }
  }
}

// The default column of a table's rows, sorted by a column of numbers
// (highest first) or else by itself.
void sorted_example(const Material& m, Builder& b) {
  for (const std::string& table : m.subjects) {
    std::optional<std::string> column = default_column(m, table);
    if (!column) continue;
    std::optional<std::string> order = number_column(m, table);
    std::string sorting = order ? words_of(*order) + " descending" : words_of(*column);
    if (!b.offer("What are the " + plural_of(words_of(*column)) + " of " + plural_words(table) +
                     " sorted by " + sorting + m.wording.qsign,
                 " ORDER BY ")) {
      return;
    }
  }
}

// On a classic fact file that begins with the sample's tables, two of the
// self-test's questions about its first table, which have values, when the
// database has every table.
void sample_examples(const Material& m, Builder& b) {
  // The questions name several tables: with one of the fact file's tables
  // missing from the database, none is offered.
  bool any_missing = m.outline != nullptr && !m.outline->missing.empty();
  if (m.kb.extended_language() || m.tables.empty() || any_missing) return;
  constexpr int kMostSamples = 2;
  int offered = 0;
  for (std::string_view question : kSelfTestQuestions) {
    if (offered < kMostSamples && (question.starts_with("Which " + m.tables.front() + " ") ||
                                   question.starts_with("How much " + m.tables.front() + " "))) {
      b.offer(std::string(question));
      b.next();
      ++offered;
    }
  }
}

void count_example(const Material& m, Builder& b) {
  for (const std::string& count : m.wording.count) {
    for (const std::string& table : m.subjects) {
      if (!b.offer(count + " " + plural_words(table) + m.wording.qsign)) return;
    }
  }
}

void rows_example(const Material& m, Builder& b) {
  for (const std::string& rows : m.wording.rows) {
    for (const std::string& table : m.subjects) {
      if (!b.offer(rows + " " + plural_words(table) + m.wording.qsign)) return;
    }
  }
}

}  // namespace

std::vector<std::string> example_questions(const KnowledgeBase& kb,
                                           const DatabaseOutline* outline) {
  Material m = material_of(kb, outline);
  Builder b(kb);
  sample_examples(m, b);
  for (auto example : {join_example, condition_example, grouped_example, average_example,
                       sorted_example, count_example, rows_example}) {
    example(m, b);
    b.next();
  }
  return std::move(b).examples();
}

}  // namespace varnek
