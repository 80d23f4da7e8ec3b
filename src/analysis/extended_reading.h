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

/// What a question asks for: the rows of the first condition's table (the
/// subject), or their count; and its conditions in the order of its words.
struct ExtendedReading {
  bool count = false;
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
    std::uint32_t next;
  };
  std::vector<std::uint32_t> first_dead_end;
  std::vector<DeadEnd> dead_ends;
};

/// The most words a question may have.
inline constexpr std::size_t kMaxQuestionWords = 200;

/// Reads the words of `question` by the extended rules into `reading`: the
/// first reading that takes every word, trying at each point the choices in
/// their order (longer phrases first; a full condition, then a value, then a
/// mere table mention; the shortest value after which the rest still reads).
/// Returns false when no reading takes every word; `stuck` is then the first
/// word from which no reading goes on (words.words.size() when the question
/// ends too soon).
/// REQUIRES: words.words.size() <= kMaxQuestionWords.
bool read_extended(const Vocabulary& vocabulary, const QuestionWords& words, ReadingLists& lists,
                   ExtendedReading& reading, std::size_t& stuck);

}  // namespace varnek
