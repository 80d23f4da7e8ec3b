#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/vocabulary.h"
#include "text/question_words.h"

namespace varnek {

/// A value of a question: bytes [begin, end) of the question, a run of words
/// as typed or one quoted value with its quotes.
struct ValueText {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  bool quoted = false;
};

/// One condition of a question read by the extended rules: a table, and
/// unless it only mentions the table, a column compared with a value (with
/// `between`, with two).
struct ExtendedCondition {
  std::uint32_t table = 0;  // an index into the vocabulary's tables
  Word column;              // its text is empty for a mere mention of the table
  Comparison comparison = Comparison::kEqual;
  ValueText value;
  ValueText upper;     // the second value of `between`
  bool is_or = false;  // joined to the conditions before it by "or"
};

/// What a question asks for, of the rows of the first condition's table (the
/// subject): the rows, their count, chosen columns, or one aggregate of one
/// column; in an order, or counted per group; and its conditions in the order
/// of its words.
struct ExtendedReading {
  bool count = false;
  Aggregate aggregate = Aggregate::kNone;
  // The chosen columns of the subject (What is the title and price of ...),
  // or the aggregate's one column; empty for whole rows and counts.
  std::vector<Word> columns;
  // The subject's column the rows are sorted by; its text is empty when unsorted.
  Word sort_column;
  bool descending = false;
  // For a count per group: the table whose column gives each group its value
  // (the subject itself for a column of its own), and that column.
  bool grouped = false;
  std::uint32_t group_table = 0;
  Word group_column;
  std::vector<ExtendedCondition> conditions;
};

/// What reading a question builds besides the reading itself. The caller
/// keeps it from one question to the next, so that its storage is reused.
struct ReadingLists {
  // Per word, where its phrases start in `matches`; the phrases that begin at
  // each word, the longest first.
  std::vector<std::uint32_t> match_begin;
  struct Match {
    std::uint32_t words;
    const Meaning* meaning;
  };
  std::vector<Match> matches;
  // The places (word and table) from which the rest of the question was
  // found not to read, so that no reading tries them again: per word, a
  // chain through `dead_ends` of the tables found so.
  struct DeadEnd {
    std::uint32_t table;
    std::uint32_t subject;
    std::uint32_t state;  // what else may still come: a sorting, a grouping
    std::uint32_t next;
  };
  // The column words of a column phrase, with the word each begins at, until
  // the subject they belong to is read.
  struct ChosenColumn {
    std::uint32_t word;
    const Meaning* meaning;
  };
  std::vector<ChosenColumn> chosen;
  std::vector<std::uint32_t> first_dead_end;
  std::vector<DeadEnd> dead_ends;
};

/// The most words a question may have.
inline constexpr std::size_t kMaxQuestionWords = 200;

/// Where no reading of a question goes on: the first word from which none
/// does (words.words.size() when the question ends too soon). When that word
/// is a column word that the table it must belong to does not have (a chosen
/// column, a sort column), `column_of` is that table, else no_table.
struct Stuck {
  static constexpr std::uint32_t no_table = 0xFFFFFFFF;
  std::size_t word = 0;
  std::uint32_t column_of = no_table;
};

/// Reads the words of `question` by the extended rules into `reading`: the
/// first reading that takes every word, trying at each point the choices in
/// their order (longer phrases first; a full condition, then a value, then a
/// mere table mention; the shortest value after which the rest still reads).
/// Returns false when no reading takes every word, and says where in `stuck`.
/// REQUIRES: words.words.size() <= kMaxQuestionWords.
bool read_extended(const Vocabulary& vocabulary, const QuestionWords& words, ReadingLists& lists,
                   ExtendedReading& reading, Stuck& stuck);

}  // namespace varnek
