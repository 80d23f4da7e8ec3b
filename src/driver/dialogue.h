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
bool main(const KnowledgeBase& kb, Console& console, std::string_view question);

/// As above, with `trail` for the question's table references: it is emptied
/// first, so nothing of an earlier question survives, and keeps its storage.
bool main(const KnowledgeBase& kb, Console& console, Trail& trail, std::string_view question);

/// Runs the dialogue in `mode` "test" (the sample questions, by the classic
/// rules, then the completion text) or "loop" (prompt and translate, in the
/// fact file's language, until a read fails or a question ends the dialogue:
/// see translate_question). In the loop, `answerer`, when given, answers each
/// translated question's statement after it is written. Returns false when a
/// question or a read fails.
bool loop(const KnowledgeBase& kb, Console& console, std::string_view mode,
          Answerer* answerer = nullptr);

/// Loads `kb` from the fact file and runs the self-test. Returns false when a
/// self-test question fails; loading errors are raised as run-time errors.
bool load_and_self_test(Console& console, KnowledgeBase& kb);

/// Loads the knowledge base from the fact file, runs the self-test and then
/// the prompt loop, whose statements go to `answerer` when given. Returns when
/// the dialogue has ended; loading errors are raised as run-time errors.
void run_dialogue(Console& console, Answerer* answerer = nullptr);

}  // namespace varnek
