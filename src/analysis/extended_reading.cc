#include "analysis/extended_reading.h"

#include <algorithm>

#include "util/function_ref.h"

namespace varnek {
namespace {

// Words that give the question its shape. An unquoted value that began with
// one would swallow the rest of the question ("books by athor X" would read as
// the title "by athor X"), so a value begins with one only when it is written
// with a capital, as in a title ("book At Swim-Two-Birds").
constexpr std::uint16_t kShapeRoles = Meaning::kLinking | Meaning::kAlliance |
                                      Meaning::kComparison | Meaning::kQsign | Meaning::kSortBy |
                                      Meaning::kGroupBy;

// The first words a value may have where it is read.
enum class ValueStart {
  kPlainWord,         // no word that shapes the question
  kCapitalShapeWord,  // only such a word, written with a capital
  kEither,            // either of the two
};

constexpr std::uint32_t kNoDeadEnd = 0xFFFFFFFF;

// What may still come after a condition besides more conditions: a sorting,
// a grouping. Whether the rest of a question reads depends on it.
constexpr std::uint32_t kMaySort = 1;
constexpr std::uint32_t kMayGroup = 2;

// A condition on `table` and `column` (none for a mere mention), its values to come.
ExtendedCondition condition_on(std::uint32_t table, Word column, bool is_or) {
  ExtendedCondition condition;
  condition.table = table;
  condition.column = column;
  condition.is_or = is_or;
  return condition;
}

// The search over the readings of one question. Every step offers its choices
// to a continuation, in order, and returns true as soon as one leads to a
// whole reading (the commit); a choice given up takes its conditions off the
// list again, back to the mark made before it.
class Reader {
 public:
  using Next = FunctionRef<bool(std::size_t at)>;

  Reader(const Vocabulary& vocabulary, const QuestionWords& words, ReadingLists& lists,
         ExtendedReading& reading)
      : vocabulary_(vocabulary), words_(words), lists_(lists), reading_(reading) {}

  bool read() {
    find_phrases();
    lists_.first_dead_end.assign(size() + 1, kNoDeadEnd);
    lists_.dead_ends.clear();
    lists_.chosen.clear();
    reading_.count = false;
    reading_.aggregate = Aggregate::kNone;
    reading_.columns.clear();
    reading_.sort_column = Word{};
    reading_.descending = false;
    reading_.grouped = false;
    reading_.group_column = Word{};
    reading_.conditions.clear();
    return offer(0, Meaning::kRowsPhrase | Meaning::kCountPhrase | Meaning::kColumnsPhrase,
                 [&](const Meaning& phrase, std::size_t at) {
                   if (phrase.has(Meaning::kColumnsPhrase) && column_phrase(at)) return true;
                   if ((phrase.roles & (Meaning::kRowsPhrase | Meaning::kCountPhrase)) == 0) {
                     return false;
                   }
                   reading_.count = phrase.has(Meaning::kCountPhrase);
                   bool read = table_condition(at, false);
                   if (!read) reading_.count = false;
                   return read;
                 });
  }

  const Stuck& stuck() const { return stuck_; }

 private:
  std::size_t size() const { return words_.words.size(); }

  // Every phrase that begins at each word, the longest first.
  void find_phrases() {
    lists_.match_begin.clear();
    lists_.matches.clear();
    for (std::size_t first = 0; first < size(); ++first) {
      lists_.match_begin.push_back(static_cast<std::uint32_t>(lists_.matches.size()));
      // The first word tells how many words a phrase from it may have.
      const Meaning* word = vocabulary_.find(words_.lowered_run(first, first + 1));
      if (word == nullptr) continue;
      std::size_t longest = std::min<std::size_t>(word->longest_phrase, size() - first);
      for (std::size_t count = longest; count >= 2; --count) {
        const Meaning* meaning = vocabulary_.find(words_.lowered_run(first, first + count));
        if (meaning != nullptr && meaning->roles != 0) {
          lists_.matches.push_back({static_cast<std::uint32_t>(count), meaning});
        }
      }
      if (word->roles != 0) lists_.matches.push_back({1, word});
    }
    lists_.match_begin.push_back(static_cast<std::uint32_t>(lists_.matches.size()));
  }

  void note_stuck(std::size_t at) {
    if (at <= stuck_.word) return;
    stuck_.word = at;
    stuck_.column_of = Stuck::no_table;
  }

  // The column word at `at` names no column of `table`: of all reasons to be
  // stuck at that word, the most telling.
  void note_no_column(std::size_t at, std::uint32_t table) {
    if (at < stuck_.word) return;
    stuck_.word = at;
    stuck_.column_of = table;
  }

  // Offers each phrase at word `at` that has one of `roles`, longest first,
  // with the word after it.
  bool offer(std::size_t at, std::uint16_t roles,
             FunctionRef<bool(const Meaning& meaning, std::size_t after)> k) {
    bool any = false;
    if (at < size()) {
      for (std::uint32_t m = lists_.match_begin[at]; m < lists_.match_begin[at + 1]; ++m) {
        const ReadingLists::Match& match = lists_.matches[m];
        if ((match.meaning->roles & roles) == 0) continue;
        any = true;
        if (k(*match.meaning, at + match.words)) return true;
      }
    }
    if (!any) note_stuck(at);
    return false;
  }

  bool has_role(std::size_t at, std::uint16_t roles) const {
    if (at >= size()) return false;
    for (std::uint32_t m = lists_.match_begin[at]; m < lists_.match_begin[at + 1]; ++m) {
      if ((lists_.matches[m].meaning->roles & roles) != 0) return true;
    }
    return false;
  }

  // A word with `role`, after an article or not: the article is skipped only
  // when the word follows it.
  bool offer_after_article(std::size_t at, std::uint16_t role,
                           FunctionRef<bool(const Meaning& meaning, std::size_t after)> k) {
    return offer(at, role, k) ||
           (has_role(at, Meaning::kArticle) &&
            offer(at, Meaning::kArticle,
                  [&](const Meaning&, std::size_t next) { return offer(next, role, k); }));
  }

  // Adds a condition for as long as the rest reads; takes it off again when not.
  bool with_condition(const ExtendedCondition& condition, FunctionRef<bool()> rest) {
    reading_.conditions.push_back(condition);
    if (rest()) return true;
    reading_.conditions.pop_back();
    return false;
  }

  // A condition that names its table: the table word, then a full condition,
  // a value, or nothing more. With `groups`, the table's default column gives
  // the groups of a count their values.
  bool table_condition(std::size_t at, bool is_or, bool groups = false) {
    return offer_after_article(at, Meaning::kTable, [&](const Meaning& word, std::size_t after) {
      std::uint32_t table = word.table;
      if (reading_.conditions.empty() && !choose_columns(table)) return false;
      // A value that begins with a capitalised shape word comes last, after
      // the readings that give the word its role ("books By author X").
      auto rest = [&] {
        return column_condition(table, after, is_or) ||
               offer(after, Meaning::kLinking,
                     [&](const Meaning&, std::size_t next) {
                       return column_condition(table, next, is_or);
                     }) ||
               value_condition(table, after, is_or, ValueStart::kPlainWord) ||
               with_condition(condition_on(table, Word{}, is_or),
                              [&] { return after_condition(after, table); }) ||
               value_condition(table, after, is_or, ValueStart::kCapitalShapeWord);
      };
      if (!groups) return rest();
      Word column = vocabulary_.default_column(table);
      if (column.text.empty()) return false;
      return with_group(table, column, rest);
    });
  }

  // The column phrase's columns, now that `subject` is known: each must be
  // one of its columns.
  bool choose_columns(std::uint32_t subject) {
    reading_.columns.clear();
    for (const ReadingLists::ChosenColumn& chosen : lists_.chosen) {
      const ColumnOf* column = column_of(*chosen.meaning, subject);
      if (column == nullptr) {
        note_no_column(chosen.word, subject);
        return false;
      }
      reading_.columns.push_back(column->column);
    }
    return true;
  }

  static const ColumnOf* column_of(const Meaning& word, std::uint32_t table) {
    auto of_table = [table](const ColumnOf& column) { return column.table == table; };
    auto column = std::find_if(word.columns.begin(), word.columns.end(), of_table);
    return column == word.columns.end() ? nullptr : &*column;
  }

  // Counts per value of `table`'s `column` for as long as the rest reads.
  bool with_group(std::uint32_t table, Word column, FunctionRef<bool()> rest) {
    reading_.grouped = true;
    reading_.group_table = table;
    reading_.group_column = column;
    if (rest()) return true;
    reading_.grouped = false;
    reading_.group_column = Word{};
    return false;
  }

  // After "What is" or "What are" and an optional article: an aggregate of
  // one column, or one or more columns; then "of" and the subject.
  bool column_phrase(std::size_t at) {
    auto chosen = [&](std::size_t from) { return aggregate(from) || chosen_columns(from); };
    return chosen(at) || offer(at, Meaning::kArticle,
                               [&](const Meaning&, std::size_t next) { return chosen(next); });
  }

  // An aggregate word, an optional "of the", one column, "of" and the subject.
  // Where no column follows, the word may still be a column's own name.
  bool aggregate(std::size_t at) {
    return offer(at, Meaning::kAggregate, [&](const Meaning& word, std::size_t after) {
      reading_.aggregate = word.aggregate;
      auto column = [&](std::size_t from) { return chosen_column(from, false); };
      bool read = column(after) ||
                  (word_is(after, "of") &&
                   (column(after + 1) ||
                    offer(after + 1, Meaning::kArticle,
                          [&](const Meaning&, std::size_t next) { return column(next); })));
      if (!read) reading_.aggregate = Aggregate::kNone;
      return read;
    });
  }

  // Columns joined by "and" or commas, then "of" and the subject.
  bool chosen_columns(std::size_t at) { return chosen_column(at, true); }

  // A column word, kept until the subject is read; with `more`, "and" or a
  // comma and further columns may follow it.
  bool chosen_column(std::size_t at, bool more) {
    return offer_after_article(at, Meaning::kColumn, [&](const Meaning& word, std::size_t after) {
      lists_.chosen.push_back({static_cast<std::uint32_t>(column_word(at)), &word});
      // "and", a comma, or both, before the next column.
      std::size_t next = word_is(after, ",") ? after + 1 : after;
      if (word_is(next, "and")) ++next;
      bool read = (more && next != after && chosen_column(next, true)) ||
                  (expect(after, "of") && table_condition(after + 1, false));
      if (!read) lists_.chosen.pop_back();
      return read;
    });
  }

  // Where a column word read from word `at` by offer_after_article() begins.
  std::size_t column_word(std::size_t at) const {
    return has_role(at, Meaning::kArticle) && !has_role(at, Meaning::kColumn) ? at + 1 : at;
  }

  // True iff word `at` is `text` (lower case).
  bool word_is(std::size_t at, std::string_view text) const {
    return at < size() && words_.lowered_run(at, at + 1) == text;
  }

  // As word_is(), where nothing else may stand.
  bool expect(std::size_t at, std::string_view text) {
    if (word_is(at, text)) return true;
    note_stuck(at);
    return false;
  }

  // A column of `table`, an optional comparison and the value(s).
  bool column_condition(std::uint32_t table, std::size_t at, bool is_or) {
    return offer_after_article(at, Meaning::kColumn, [&](const Meaning& word, std::size_t after) {
      const ColumnOf* column = column_of(word, table);
      if (column == nullptr) return false;
      return comparison(condition_on(table, column->column, is_or), after, ValueStart::kEither);
    });
  }

  // The value of `table`'s default column.
  bool value_condition(std::uint32_t table, std::size_t at, bool is_or, ValueStart start) {
    Word column = vocabulary_.default_column(table);
    if (column.text.empty()) return false;
    return comparison(condition_on(table, column, is_or), at, start);
  }

  // An optional comparison word and what it compares with; without one, a
  // value that begins as `start` allows.
  bool comparison(ExtendedCondition condition, std::size_t at, ValueStart start) {
    auto complete = [&](std::size_t after) {
      return with_condition(condition, [&] { return after_condition(after, condition.table); });
    };
    bool compared = offer(at, Meaning::kComparison, [&](const Meaning& word, std::size_t after) {
      condition.comparison = word.comparison;
      if (word.comparison != Comparison::kBetween) {
        return value(after, ValueStart::kEither, condition.value, complete);
      }
      return value(after, ValueStart::kEither, condition.value, [&](std::size_t and_at) {
        return expect(and_at, "and") &&
               value(and_at + 1, ValueStart::kEither, condition.upper, complete);
      });
    });
    if (compared) return true;
    condition.comparison = Comparison::kEqual;
    return value(at, start, condition.value, complete);
  }

  // True iff an unquoted value may begin at word `at` as `start` allows.
  bool may_begin_value(std::size_t at, ValueStart start) const {
    if (!has_role(at, kShapeRoles)) return start != ValueStart::kCapitalShapeWord;
    return start != ValueStart::kPlainWord && words_.words[at].capital;
  }

  // A value at word `at`: a quoted value, or the shortest run of words,
  // beginning as `start` allows, after which the rest reads.
  bool value(std::size_t at, ValueStart start, ValueText& text, Next k) {
    bool quoted = at < size() && words_.words[at].quoted;
    if (at >= size() || (quoted && start == ValueStart::kCapitalShapeWord) ||
        (!quoted && !may_begin_value(at, start))) {
      note_stuck(at);
      return false;
    }
    const QuestionWord& first = words_.words[at];
    text.begin = first.begin;
    text.quoted = first.quoted;
    if (first.quoted) {
      text.end = first.end;
      return k(at + 1);
    }
    // A run stops before a quoted value: that one is a value of its own.
    for (std::size_t after = at + 1; after <= size() && !words_.words[after - 1].quoted; ++after) {
      text.end = words_.words[after - 1].end;
      if (k(after)) return true;
    }
    return false;
  }

  // What may follow a condition on `table`: the end of the question, an
  // alliance word and a condition that may go on with `table`, or linking
  // words and a condition on a table it names. The rest of the question reads
  // or not whatever came before, so a place found not to read is remembered.
  bool after_condition(std::size_t at, std::uint32_t table) {
    const std::uint32_t subject = reading_.conditions.front().table;
    const std::uint32_t state = after_state();
    for (std::uint32_t d = lists_.first_dead_end[at]; d != kNoDeadEnd;
         d = lists_.dead_ends[d].next) {
      const ReadingLists::DeadEnd& dead_end = lists_.dead_ends[d];
      if (dead_end.table == table && dead_end.subject == subject && dead_end.state == state) {
        return false;
      }
    }
    bool reads = question_ends(at) ||
                 offer(at, Meaning::kAlliance,
                       [&](const Meaning& word, std::size_t after) {
                         return after_alliance(after, table, word.is_or);
                       }) ||
                 linking(at, false) || ((state & kMaySort) != 0 && sorting(at, subject)) ||
                 ((state & kMayGroup) != 0 && grouping(at, subject));
    if (!reads) {
      lists_.dead_ends.push_back({table, subject, state, lists_.first_dead_end[at]});
      lists_.first_dead_end[at] = static_cast<std::uint32_t>(lists_.dead_ends.size() - 1);
    }
    return reads;
  }

  // True iff the question ends at word `at`, or only its question sign is left.
  bool question_ends(std::size_t at) {
    return at == size() || offer(at, Meaning::kQsign, [&](const Meaning&, std::size_t after) {
             if (after != size()) note_stuck(after);
             return after == size();
           });
  }

  // Rows and chosen columns may be sorted, once; a count may be counted per
  // group, once.
  std::uint32_t after_state() const {
    if (reading_.count) return reading_.grouped ? 0 : kMayGroup;
    bool sorted = !reading_.sort_column.text.empty();
    return reading_.aggregate == Aggregate::kNone && !sorted ? kMaySort : 0;
  }

  // "sorted by" or "ordered by", a column of the subject, and optionally
  // "ascending" or "descending"; then the question ends.
  bool sorting(std::size_t at, std::uint32_t subject) {
    return offer(at, Meaning::kSortBy, [&](const Meaning&, std::size_t after) {
      return offer_after_article(
          after, Meaning::kColumn, [&](const Meaning& word, std::size_t next) {
            const ColumnOf* column = column_of(word, subject);
            if (column == nullptr) {
              note_no_column(column_word(after), subject);
              return false;
            }
            reading_.sort_column = column->column;
            bool read =
                question_ends(next) ||
                offer(next, Meaning::kDirection, [&](const Meaning& direction, std::size_t end) {
                  reading_.descending = direction.descending;
                  return question_ends(end);
                });
            if (!read) {
              reading_.sort_column = Word{};
              reading_.descending = false;
            }
            return read;
          });
    });
  }

  // "per" or "for each", then a column of the subject, or a table whose
  // default column gives the groups their values (conditions on it may
  // follow). The longest match wins, as after an alliance word.
  bool grouping(std::size_t at, std::uint32_t subject) {
    return offer(at, Meaning::kGroupBy, [&](const Meaning&, std::size_t after) {
      bool column_first = longest_column(after, subject) > longest(after, Meaning::kTable);
      return (column_first && group_column(after, subject)) ||
             table_condition(after, false, true) || (!column_first && group_column(after, subject));
    });
  }

  // A column of the subject that gives the groups their values.
  bool group_column(std::size_t at, std::uint32_t subject) {
    return offer_after_article(at, Meaning::kColumn, [&](const Meaning& word, std::size_t after) {
      const ColumnOf* column = column_of(word, subject);
      if (column == nullptr) {
        note_no_column(column_word(at), subject);
        return false;
      }
      return with_group(subject, column->column, [&] { return after_condition(after, subject); });
    });
  }

  // A condition after an alliance word: one that names its table, or one that
  // goes on with `table`: a column of it or a value; or linking words and a
  // condition that names its table ("and have author X"). The longest match wins:
  // "city id" as a column of members comes before "city" as a table.
  bool after_alliance(std::size_t at, std::uint32_t table, bool is_or) {
    bool column_first = longest_column(at, table) > longest(at, Meaning::kTable);
    return (column_first && column_condition(table, at, is_or)) || table_condition(at, is_or) ||
           (!column_first && column_condition(table, at, is_or)) ||
           value_condition(table, at, is_or, ValueStart::kEither) || linking(at, is_or);
  }

  // The most words of a phrase at word `at` with `role`; 0 when there is none.
  std::size_t longest(std::size_t at, std::uint16_t role) const {
    if (at >= size()) return 0;
    for (std::uint32_t m = lists_.match_begin[at]; m < lists_.match_begin[at + 1]; ++m) {
      if (lists_.matches[m].meaning->has(static_cast<Meaning::Role>(role))) {
        return lists_.matches[m].words;
      }
    }
    return 0;
  }

  // As longest(), for the phrases that name a column of `table`.
  std::size_t longest_column(std::size_t at, std::uint32_t table) const {
    if (at >= size()) return 0;
    for (std::uint32_t m = lists_.match_begin[at]; m < lists_.match_begin[at + 1]; ++m) {
      const std::vector<ColumnOf>& columns = lists_.matches[m].meaning->columns;
      if (std::any_of(columns.begin(), columns.end(),
                      [table](const ColumnOf& column) { return column.table == table; })) {
        return lists_.matches[m].words;
      }
    }
    return 0;
  }

  // One or more linking words, then a condition that names its table.
  bool linking(std::size_t at, bool is_or) {
    return offer(at, Meaning::kLinking, [&](const Meaning&, std::size_t after) {
      return table_condition(after, is_or) || linking(after, is_or);
    });
  }

  const Vocabulary& vocabulary_;
  const QuestionWords& words_;
  ReadingLists& lists_;
  ExtendedReading& reading_;
  Stuck stuck_;
};

}  // namespace

bool read_extended(const Vocabulary& vocabulary, const QuestionWords& words, ReadingLists& lists,
                   ExtendedReading& reading, Stuck& stuck) {
  Reader reader(vocabulary, words, lists, reading);
  if (reader.read()) return true;
  stuck = reader.stuck();
  return false;
}

}  // namespace varnek
