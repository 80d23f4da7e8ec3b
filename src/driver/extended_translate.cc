#include "driver/extended_translate.h"

#include "analysis/vocabulary.h"
#include "console/discarding_console.h"
#include "kb/search.h"

namespace varnek {
namespace {

void quote_into(std::string& why, std::string_view text) {
  why += '"';
  why += text;
  why += '"';
}

// Why the question does not read: the word it is stuck at, and the nearest
// known word when one is close; or the table that has no such column.
void explain_stuck(const Vocabulary& vocabulary, std::string_view question,
                   const QuestionWords& words, const Stuck& stuck, std::string& why) {
  bool at_end = stuck.word >= words.words.size();
  if (!at_end && stuck.word + 1 == words.words.size()) {
    // Only the question sign is left.
    const auto* last = vocabulary.find(words.lowered_run(stuck.word, stuck.word + 1));
    at_end = last != nullptr && last->has(Meaning::kQsign);
  }
  if (at_end) {
    why = "The question ends too soon.";
    return;
  }
  const QuestionWord& word = words.words[stuck.word];
  const std::string_view typed = question.substr(word.begin, word.end - word.begin);
  if (stuck.column_of != Stuck::no_table) {
    why = "Table ";
    quote_into(why, vocabulary.table_name(stuck.column_of).text);
    why += " has no column ";
    quote_into(why, typed);
    why += '.';
    return;
  }
  const std::string_view lowered = words.lowered_run(stuck.word, stuck.word + 1);
  const Meaning* known = word.quoted ? nullptr : vocabulary.find(lowered);
  if (known != nullptr) {
    // A word the language knows (or the first of a phrase it knows), where
    // it cannot stand.
    why = "Unexpected word ";
    quote_into(why, typed);
    why += '.';
    return;
  }
  why = "Unknown word ";
  quote_into(why, typed);
  std::string_view nearest = word.quoted ? std::string_view() : vocabulary.nearest(lowered);
  if (!nearest.empty()) {
    why += " (did you mean ";
    quote_into(why, nearest);
    why += "?)";
  }
  why += '.';
}

}  // namespace

bool translate_extended(const KnowledgeBase& kb, ExtendedLists& lists, std::string_view question,
                        std::string& sql, std::string& why) {
  const Vocabulary& vocabulary = Vocabulary::of(kb);
  split_question(question, lists.words);
  if (lists.words.words.size() > kMaxQuestionWords) {
    why = "The question has more than " + std::to_string(kMaxQuestionWords) + " words.";
    return false;
  }
  Stuck stuck;
  if (!read_extended(vocabulary, lists.words, lists.reading_lists, lists.reading, stuck)) {
    explain_stuck(vocabulary, question, lists.words, stuck, why);
    return false;
  }
  lists.trail.reset();
  // The extended stages write no messages: what goes wrong is said in `why`.
  DiscardingConsole no_messages;
  Search search{kb, lists.trail, no_messages};
  std::pair<Word, Word> unjoined;
  if (!construct_extended_sql(search, vocabulary, question, lists.reading, lists.sql, sql,
                              unjoined)) {
    why = "Tables ";
    quote_into(why, unjoined.first.text);
    why += " and ";
    quote_into(why, unjoined.second.text);
    why += " cannot be joined.";
    return false;
  }
  return true;
}

}  // namespace varnek
