#pragma once

#include <string_view>

#include "console/console.h"
#include "driver/answerer.h"
#include "kb/knowledge_base.h"
#include "kb/table_ref.h"

namespace varnek {

/// The name of the fact file, read from the working directory.
inline constexpr std::string_view kFactFileName = "varnek.dba";

/// Translates one question: echoes it, then prints its SQL text. Returns false
/// when the question cannot be translated (after the stages' messages).
bool translate_and_print(const KnowledgeBase& kb, Console& console, std::string_view question);

/// As above, with `trail` for the question's table references: it is emptied
/// first, so nothing of an earlier question survives, and keeps its storage.
bool translate_and_print(const KnowledgeBase& kb, Console& console, Trail& trail,
                         std::string_view question);

/// Translates and prints the sample questions by the classic rules, then the
/// completion text. Returns false when one of them cannot be translated.
bool run_self_test(const KnowledgeBase& kb, Console& console);

/// Prompts for a question, translates it in the fact file's language and
/// prints it, and again, until a read fails or a question ends the dialogue
/// (see translate_question), which it returns as false. `answerer`, when
/// given, answers each translated question's statement after it is written.
/// The console's line limit is set first to the longest question of the
/// fact file's language (typed_line_limit).
bool run_prompt_loop(const KnowledgeBase& kb, Console& console, Answerer* answerer = nullptr);

/// Loads `kb` from the fact file and runs the self-test. Returns false when a
/// self-test question fails; loading errors are raised as run-time errors.
bool load_and_self_test(Console& console, KnowledgeBase& kb);

/// Loads the knowledge base from the fact file, runs the self-test and then
/// the prompt loop, whose statements go to `answerer` when given. Returns when
/// the dialogue has ended; loading errors are raised as run-time errors.
void run_dialogue(Console& console, Answerer* answerer = nullptr);

}  // namespace varnek
