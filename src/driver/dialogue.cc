#include "driver/dialogue.h"

#include <string>

#include "console/io.h"
#include "console/run_error.h"
#include "console/start_trap.h"
#include "driver/question_translation.h"
#include "driver/self_test.h"
#include "driver/translate.h"
#include "driver/typed_line_limit.h"
#include "kb/fact_reader.h"
#include "kb/table_ref.h"
#include "kb/term.h"

namespace varnek {
namespace {

// The prompt loop's line read: reading the input can fail with a system error.
constexpr const char* kModule = "varnek";
constexpr int kPosReadQuestion = 1101;

// Echoes and translates `question` and writes its statement's line, as
// translate_and_print does; leaves the statement in `sql`.
bool echo_and_translate(const KnowledgeBase& kb, Console& console, Trail& trail,
                        QuestionLists& lists, std::string_view question, std::string& sql) {
  // Each line break goes out with the text after it: one write fewer each.
  IO_WrStr(console, "\nQuestion : ");
  IO_WrStr(console, question);
  if (!translate(kb, console, trail, lists, question, sql)) return false;
  IO_WrStr(console, "\nSQL query: ");
  IO_WrStr(console, sql);
  IO_Nl(console);
  return true;
}

}  // namespace

bool run_self_test(const KnowledgeBase& kb, Console& console) {
  Trail trail;
  QuestionLists lists;
  std::string sql;
  for (std::string_view question : kSelfTestQuestions) {
    if (!echo_and_translate(kb, console, trail, lists, question, sql)) return false;
  }
  IO_Nl(console);
  // The program's texts are written byte for byte as users and their scripts
  // know them, odd spellings included (here and "Format of question is not
  // corect!." in the analysis): they are kept on purpose, never corrected.
  IO_WrStr(console, "Succssefully comleted!");
  IO_Nl(console);
  return true;
}

// Echoes and translates a typed question in the fact file's language, then
// writes its statement's line (and answers it) or the line saying why it was
// not read. Returns false when the question ends the dialogue.
bool echo_and_answer(const KnowledgeBase& kb, Console& console, QuestionWork& work,
                     std::string_view question, std::string& sql, Answerer* answerer) {
  IO_WrStr(console, "\nQuestion : ");
  IO_WrStr(console, question);
  switch (translate_question(kb, console, work, question, sql)) {
    case QuestionOutcome::kStatement:
      IO_WrStr(console, "\nSQL query: ");
      IO_WrStr(console, sql);
      IO_Nl(console);
      if (answerer != nullptr) answerer->answer(sql, console);
      return true;
    case QuestionOutcome::kNotRead:
      // Where a statement would be: on the line after the echo.
      IO_Nl(console);
      IO_WrStr(console, work.why);
      IO_Nl(console);
      return true;
    case QuestionOutcome::kEnd:
      break;
  }
  return false;
}

bool run_prompt_loop(const KnowledgeBase& kb, Console& console, Answerer* answerer) {
  // Kept from one question to the next, so that a question allocates nothing.
  QuestionWork work;
  std::string line, sql;
  console.set_line_limit(typed_line_limit(kb));
  for (;;) {
    IO_WrStr(console, "\nWrite your query: ");
    RUN_Cursor(kModule, kPosReadQuestion);
    if (!IO_RdLine(console, line)) return false;
    if (!echo_and_answer(kb, console, work, line, sql, answerer)) return false;
  }
}

bool translate_and_print(const KnowledgeBase& kb, Console& console, std::string_view question) {
  Trail trail;
  return translate_and_print(kb, console, trail, question);
}

bool translate_and_print(const KnowledgeBase& kb, Console& console, Trail& trail,
                         std::string_view question) {
  QuestionLists lists;
  std::string sql;
  return echo_and_translate(kb, console, trail, lists, question, sql);
}

bool load_and_self_test(Console& console, KnowledgeBase& kb) {
  as_knowledge_loading([&] { RNT_Consult(fact_type(), std::string(kFactFileName), kb); });
  return run_self_test(kb, console);
}

void run_dialogue(Console& console, Answerer* answerer) {
  KnowledgeBase kb;
  if (!load_and_self_test(console, kb)) return;
  run_prompt_loop(kb, console, answerer);
}

}  // namespace varnek
