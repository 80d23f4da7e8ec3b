#include "driver/question_translation.h"

#include "console/io.h"
#include "driver/extended_translate.h"
#include "text/scanner.h"

namespace varnek {
namespace {

bool is_quit(std::string_view word) {
  constexpr std::string_view kQuit = "quit";
  if (word.size() != kQuit.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((word[i] | 0x20) != kQuit[i]) return false;
  }
  return true;
}

// True iff `question` ends the dialogue whatever the language: it holds no
// token, or the one token quit. The classic rules fail on both; the extended
// ones must not read them as questions, so that the user can still leave.
bool ends_dialogue(std::string_view question) {
  std::string_view token, rest;
  if (!PSTR_fr_tok_ioo(question, token, rest)) return true;
  std::string_view after;
  return is_quit(token) && !PSTR_fr_tok_ioo(rest, after, rest);
}

}  // namespace

QuestionOutcome translate_question(const KnowledgeBase& kb, Console& messages, QuestionWork& work,
                                   std::string_view question, std::string& sql) {
  if (!kb.extended_language()) {
    return translate(kb, messages, work.trail, work.lists, question, sql)
               ? QuestionOutcome::kStatement
               : QuestionOutcome::kEnd;
  }
  work.held.clear();
  bool classic = translate(kb, work.held, work.trail, work.lists, question, sql);
  if (classic || ends_dialogue(question)) {
    if (!work.held.complete()) {
      translate(kb, messages, work.trail, work.lists, question, sql);
    } else if (!work.held.held().empty()) {
      IO_WrStr(messages, work.held.held());
    }
    return classic ? QuestionOutcome::kStatement : QuestionOutcome::kEnd;
  }
  return translate_extended(kb, work.extended, question, sql, work.why)
             ? QuestionOutcome::kStatement
             : QuestionOutcome::kNotRead;
}

}  // namespace varnek
