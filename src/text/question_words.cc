#include "text/question_words.h"

#include <array>

#include "text/char_class.h"

namespace varnek {
namespace {

enum ByteKind : std::uint8_t { kBlankByte, kLetterByte, kSignByte };

// The kind of every byte, built at compile time: the split reads each byte of
// a question once, and this is all it asks of it.
constexpr std::array<std::uint8_t, 256> kByteKinds =
    char_tables::table_of<std::uint8_t>([](unsigned char byte) {
      CharClass kind = char_tables::class_of(byte);
      if (kind == kBlank || kind == kLineBreak) return kBlankByte;
      bool letter =
          kind == kDigit || kind == kLower || kind == kUpper || byte == '_' || byte >= 0x80;
      return letter ? kLetterByte : kSignByte;
    });

std::uint8_t kind_of(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }

bool is_letter(char c) { return kind_of(c) == kLetterByte; }

// The end of a quoted value that opens at `begin`, or `begin` + 1 when the
// quote is never closed (it is then a sign of its own).
std::size_t quoted_end(std::string_view text, std::size_t begin) {
  const char quote = text[begin];
  for (std::size_t i = begin + 1; i < text.size(); ++i) {
    if (text[i] != quote) continue;
    if (i + 1 < text.size() && text[i + 1] == quote) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return begin + 1;
}

// The marker that stands for a quoted value in the lowered text.
constexpr char kQuotedMarker = '\x01';

}  // namespace

void split_question(std::string_view text, QuestionWords& words) {
  words.words.clear();
  words.lowered.clear();
  words.lowered_begin.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (kind_of(text[i]) == kBlankByte) {
      ++i;
      continue;
    }
    QuestionWord word;
    word.begin = static_cast<std::uint32_t>(i);
    // A quote opens a value only where a word begins: inside a word
    // (Kelly's) it is a sign.
    bool at_word_start = i == 0 || !is_letter(text[i - 1]);
    if ((text[i] == '\'' || text[i] == '"') && at_word_start && quoted_end(text, i) > i + 1) {
      i = quoted_end(text, i);
      word.quoted = true;
    } else if (is_letter(text[i])) {
      while (i < text.size() && is_letter(text[i])) ++i;
    } else {
      ++i;
    }
    word.end = static_cast<std::uint32_t>(i);
    word.capital = char_class(text[word.begin]) == kUpper;
    if (!words.words.empty()) words.lowered += ' ';
    words.lowered_begin.push_back(static_cast<std::uint32_t>(words.lowered.size()));
    if (word.quoted) {
      words.lowered += kQuotedMarker;
    } else {
      const std::size_t from = words.lowered.size();
      words.lowered.append(text, word.begin, word.end - word.begin);
      for (std::size_t j = from; j < words.lowered.size(); ++j) {
        words.lowered[j] =
            static_cast<char>(CH_LowerTab[static_cast<unsigned char>(words.lowered[j])]);
      }
    }
    words.words.push_back(word);
  }
}

std::string lowered_phrase(std::string_view name) {
  QuestionWords words;
  split_question(name, words);
  return words.lowered;
}

void unquote(std::string_view quoted, std::string& value) {
  value.clear();
  const char quote = quoted.front();
  std::string_view inner = quoted.substr(1, quoted.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    value += inner[i];
    if (inner[i] == quote) ++i;  // the second quote of a doubled pair
  }
}

}  // namespace varnek
