#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnek {

/// One word of a question read by the extended rules: where its bytes stand in
/// the question, and whether it is a quoted value.
struct QuestionWord {
  std::uint32_t begin = 0;  // the first byte (for a quoted value, its opening quote)
  std::uint32_t end = 0;    // one past the last byte (the closing quote)
  bool quoted = false;
  bool capital = false;  // its first byte is an ASCII capital letter
};

/// The words of one question, and their texts in lower case joined by single
/// blanks, so that a phrase of several words is one view of `lowered` whatever
/// the blanks between them were in the question. The caller keeps this from
/// one question to the next, so that its storage is reused.
struct QuestionWords {
  std::vector<QuestionWord> words;
  std::string lowered;
  std::vector<std::uint32_t> lowered_begin;  // per word, where it starts in `lowered`

  /// The lowered text of words [first, last), as one view.
  std::string_view lowered_run(std::size_t first, std::size_t last) const {
    std::size_t end = last < words.size() ? lowered_begin[last] - 1 : lowered.size();
    return std::string_view(lowered).substr(lowered_begin[first], end - lowered_begin[first]);
  }
};

/// Splits `text` into words: a quoted value, from a single or double quote that
/// begins a word to the same quote closing it (a doubled quote inside stands
/// for one); a run of letters, where ASCII letters, digits, `_` and every byte
/// of a UTF-8 character count as letters; or any other byte that is no blank,
/// alone. A quote that is never closed is a word of its own. The lowered text
/// of a quoted value is one byte that no name holds, so that it never reads as
/// a word with a role.
void split_question(std::string_view text, QuestionWords& words);

/// `name` as split_question() lowers and joins the words of a question: the
/// form a phrase of the question must have to match it.
std::string lowered_phrase(std::string_view name);

/// The text of a quoted value between its quotes, each doubled quote taken as
/// one, into `value` (emptied first).
void unquote(std::string_view quoted, std::string& value);

}  // namespace varnek
