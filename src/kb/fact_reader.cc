#include "kb/fact_reader.h"

#include "console/run_error.h"
#include "kb/fact_file.h"
#include "kb/term_reader.h"

namespace varnek {
namespace {

// Call sites shown in the error report. Reading records each step's site as
// it goes, so that an error raised later, or memory running out on the way,
// is reported at the step where it happened.
constexpr const char* kModule = "varnek";
constexpr int kPosOpen = 2201;
constexpr int kPosReadLine = 2202;
constexpr int kPosReadFact = 2203;
constexpr int kPosAssert = 2204;

FactError read_lines(const TypeDesc& type, FactFile& lines, FactTaker take) {
  // One value serves every line, so its storage is reused.
  Value fact;
  std::string_view line;
  for (std::size_t number = 1;; ++number) {
    RUN_Cursor(kModule, kPosReadLine);
    if (!lines.next_line(line)) {
      if (lines.error() == 0) return FactError{};
      return FactError{os_error_number(lines.error()), lines.error(), 0};
    }
    LineCursor at{line};
    RUN_Cursor(kModule, kPosReadFact);
    if (int error = RNT_ReadTerm(type, at, fact)) return FactError{error, 0, number};
    RUN_Cursor(kModule, kPosAssert);
    take(fact);
  }
}

}  // namespace

FactError read_fact_text(const TypeDesc& type, std::string_view text, FactTaker take) {
  FactFile lines(FactFile::Text{text});
  return read_lines(type, lines, take);
}

FactError read_fact_file(const TypeDesc& type, const std::string& file_name, FactTaker take) {
  RUN_Cursor(kModule, kPosOpen);
  FactFile lines(file_name);
  if (lines.error() != 0) return FactError{os_error_number(lines.error()), lines.error(), 0};
  return read_lines(type, lines, take);
}

void RNT_Consult(const TypeDesc& type, const std::string& file_name, KnowledgeBase& kb) {
  FactError error =
      read_fact_file(type, file_name, [&](const Value& fact) { RNT_Assertz(type, fact, kb); });
  // The site of the step that failed is the one recorded last.
  if (error.system_code != 0) RUN_OsError(error.system_code, file_name);
  if (error)
    throw RunError(error.number, RUN_CurrentCursor(), 0).on_fact_line(file_name, error.line);
}

}  // namespace varnek
