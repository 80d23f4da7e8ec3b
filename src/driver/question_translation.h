#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/held_console.h"
#include "driver/extended_translate.h"
#include "driver/translate.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"

namespace varnek {

/// What became of a question read in the fact file's language.
enum class QuestionOutcome {
  kStatement,  // it translated: the statement is in `sql`
  kNotRead,    // neither language's rules read it: QuestionWork::why says why
  kEnd,        // it did not translate, and that ends the dialogue
};

/// What translating one question after another keeps from one to the next,
/// so that its storage is reused. Belongs to one thread.
struct QuestionWork {
  Trail trail;
  QuestionLists lists;
  // The classic stages' messages, while held back. Ordinary ones are a few
  // lines; a question that writes more is translated again when they count.
  HeldConsole held{64 * 1024};
  ExtendedLists extended;  // what the extended rules build
  std::string why;         // after kNotRead: one line (no line break) saying why
};

/// Translates `question` in the language the fact file chose.
///
/// The classic rules read it first. In the classic language their messages go
/// to `messages` as they are written, and a question they do not translate
/// ends the dialogue (kEnd). In the extended language their messages are held
/// back: when they translate the question, or when it is the word quit (in
/// any letter case) or holds nothing but blanks, exactly those messages are
/// written and the outcome is the classic one. Any other question they do not
/// translate is read by the extended rules, which write nothing: kStatement
/// with their statement, or kNotRead with the line saying why, and the
/// dialogue goes on.
///
/// `kb` is only read: any number of threads may translate at once on the
/// same knowledge base, each with its own work and console.
QuestionOutcome translate_question(const KnowledgeBase& kb, Console& messages, QuestionWork& work,
                                   std::string_view question, std::string& sql);

}  // namespace varnek
