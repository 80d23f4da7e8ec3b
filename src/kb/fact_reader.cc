#include "kb/fact_reader.h"

#include <array>
#include <functional>
#include <utility>

#include "console/run_error.h"
#include "kb/fact_file.h"
#include "kb/fact_line.h"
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

// A guess, on the large side, of how many names a fact file holds for its
// size: facts are lines of some twenty bytes or more, and most repeat names.
constexpr std::size_t kBytesPerNewName = 64;

// Offers each line to `take_line`, which reads and takes it and returns 0 or
// the number of the error that stops the reading. Before each line,
// `take_whole_lines` may take lines straight from the file's buffer; it
// returns how many it took. (Templates, so that the takers of the
// million-line load are called directly.)
template <class TakeWholeLines, class TakeLine>
FactError read_lines(FactFile& lines, TakeWholeLines take_whole_lines, TakeLine take_line) {
  std::string_view line;
  for (std::size_t number = 1;; ++number) {
    number += take_whole_lines(lines);
    RUN_Cursor(kModule, kPosReadLine);
    if (!lines.next_line(line)) {
      if (lines.error() == 0) return FactError{};
      return FactError{os_error_number(lines.error()), lines.error(), 0};
    }
    RUN_Cursor(kModule, kPosReadFact);
    if (int error = take_line(line)) return FactError{error, 0, number};
  }
}

// For readers that take every line through next_line().
std::size_t no_whole_lines(FactFile&) { return 0; }

template <class TakeWholeLines, class TakeLine>
FactError read_file_lines(const std::string& file_name, TakeWholeLines take_whole_lines,
                          TakeLine take_line) {
  RUN_Cursor(kModule, kPosOpen);
  FactFile lines(file_name);
  if (lines.error() != 0) return FactError{os_error_number(lines.error()), lines.error(), 0};
  return read_lines(lines, take_whole_lines, take_line);
}

// Reads `line` as a value of `type` into `fact`, whose storage is reused from
// line to line, and offers it to `take`.
int take_value(const TypeDesc& type, std::string_view line, Value& fact, FactTaker take) {
  LineCursor at{line};
  if (int error = RNT_ReadTerm(type, at, fact)) return error;
  RUN_Cursor(kModule, kPosAssert);
  take(fact);
  return 0;
}

}  // namespace

FactError read_fact_text(const TypeDesc& type, std::string_view text, FactTaker take) {
  FactFile lines(FactFile::Text{text});
  Value fact;
  return read_lines(lines, no_whole_lines,
                    [&](std::string_view line) { return take_value(type, line, fact, take); });
}

FactError read_fact_file(const TypeDesc& type, const std::string& file_name, FactTaker take) {
  Value fact;
  return read_file_lines(file_name, no_whole_lines,
                         [&](std::string_view line) { return take_value(type, line, fact, take); });
}

namespace {

// Takes lines straight from the file's buffer with the fact-line reader and
// appends their facts to the store, up to the first line the reader does not
// take. Lines are read a few ahead of the one appended and their names are
// looked up early: the name table of a large file is larger than the cache,
// and this way its memory is fetched for several lines at once.
class WholeLineTaker {
 public:
  WholeLineTaker(const FactLineReader& reader, KnowledgeBase& kb) : reader_(reader), kb_(kb) {}

  // Returns how many lines it took.
  std::size_t operator()(FactFile& lines) {
    PaddedBytes bytes = lines.whole_lines();
    RUN_Cursor(kModule, kPosAssert);
    // The name table is sized once from the file, on a guess of one new name
    // in so many bytes; when there are more, it grows as usual.
    if (!std::exchange(sized_, true)) kb_.reserve_names(lines.size() / kBytesPerNewName);
    std::size_t read = 0;
    std::size_t appended = 0;
    std::size_t used = 0;
    bool stuck = false;  // at a line the reader does not take
    for (;;) {
      while (!stuck && read - appended < kAhead && used < bytes.size()) {
        FactLine& line = ahead_[read % kAhead];
        std::size_t length = reader_.read_first_line(bytes.from(used), line);
        stuck = length == 0;
        if (stuck) break;
        for (std::size_t i = 0; i < line.arg_count; ++i) kb_.prefetch(line.args[i]);
        used += length;
        ++read;
      }
      if (appended == read) break;
      const FactLine& line = ahead_[appended++ % kAhead];
      append_fact(line.functor, line.args.data(), kb_);
    }
    lines.skip(used);
    return appended;
  }

 private:
  static constexpr std::size_t kAhead = 8;  // lines read ahead of the one appended

  const FactLineReader& reader_;
  KnowledgeBase& kb_;
  std::array<FactLine, kAhead> ahead_;
  bool sized_ = false;
};

}  // namespace

void RNT_Consult(const TypeDesc& type, const std::string& file_name, KnowledgeBase& kb) {
  // Most lines are taken by the fact-line reader straight from the file's
  // buffer into the store; the rest go through next_line(), where the reader
  // gets another chance once the carriage returns are dropped, and then
  // RNT_ReadTerm, which also names the error of a bad one.
  FactLineReader reader(type);
  FactLine taken;
  Value fact;
  WholeLineTaker take_whole_lines(reader, kb);
  auto assert_value = [&](const Value& value) { RNT_Assertz(type, value, kb); };
  FactError error =
      read_file_lines(file_name, std::ref(take_whole_lines), [&](std::string_view line) {
        if (!reader.read(line, taken)) return take_value(type, line, fact, assert_value);
        RUN_Cursor(kModule, kPosAssert);
        append_fact(taken.functor, taken.args.data(), kb);
        return 0;
      });
  // The site of the step that failed is the one recorded last.
  if (error.system_code != 0) RUN_OsError(error.system_code, file_name);
  if (error)
    throw RunError(error.number, RUN_CurrentCursor(), 0).on_fact_line(file_name, error.line);
}

}  // namespace varnek
