#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace varnek {

// Legacy names, in plain words (RUN_: the run-time system):
//   RUN_Cursor         records the call site shown in an error's report
//   RUN_CurrentCursor  the call site recorded last
//   RUN_Error          raises the numbered run-time error
//   RUN_OsError        raises the run-time error of a failed system call

/// Where an operation that can raise a run-time error was called from: the
/// module name and a position number, shown in the error report.
struct CallSite {
  const char* module = "varnek";
  int pos = 0;
};

/// The program's numbered run-time errors.
enum RunErrorNumber : int {
  kErrQuestionMemory = 1001,   // no memory left for the work of a question
  kErrKnowledgeMemory = 1002,  // no memory left while loading the knowledge base
  kErrStackOverflow = 1010,
  kErrUnsetTable = 1040,          // the name of a table reference read while unset
  kErrProcessorException = 1050,  // a processor exception without a number of its own
  kErrNoQuote = 1403,
  kErrUnknownFunctor = 1407,
  kErrNoLeftParen = 1408,
  kErrNoCommaOrParen = 1409,
  kErrBadLanguage = 1410,  // a `language` fact names neither "classic" nor "extended"
  kErrOs = 7000,           // 7000 + the system's error code
};

/// A numbered run-time error in progress. Raised only through RUN_Error and
/// RUN_OsError; caught once, by start-up, which reports it and ends the program.
class RunError : public std::exception {
 public:
  RunError(int number, CallSite site, int system_code, std::string fact_file = {})
      : number_(number), site_(site), system_code_(system_code), fact_file_(std::move(fact_file)) {}

  int number() const { return number_; }
  const CallSite& site() const { return site_; }
  /// The operating system's error code when the error came from a system call; for
  /// error 1050 the processor exception's code; else 0.
  int system_code() const { return system_code_; }
  /// The name of the fact file when the error is about it (it failed, or one of its
  /// lines is wrong); "" when the error is about anything else.
  const std::string& fact_file() const { return fact_file_; }
  /// The number of the fact file's line that is wrong, counted from 1; 0 when the
  /// error is about no line.
  std::size_t fact_line() const { return fact_line_; }
  /// The same error, found on line `line` of the fact file `fact_file`.
  RunError on_fact_line(std::string fact_file, std::size_t line) const {
    RunError placed = *this;
    placed.fact_file_ = std::move(fact_file);
    placed.fact_line_ = line;
    return placed;
  }
  const char* what() const noexcept override { return "varnek run-time error"; }

 private:
  int number_;
  CallSite site_;
  int system_code_;
  std::string fact_file_;
  std::size_t fact_line_ = 0;
};

/// Records the call site of the next operation that can raise a run-time error.
/// Each thread has its own record.
void RUN_Cursor(const char* module, int pos);

/// The call site recorded last on the calling thread.
CallSite RUN_CurrentCursor();

/// Raises run-time error `number` at the call site recorded last.
[[noreturn]] void RUN_Error(int number);

/// The number of the error of a failed system call with the system's error code
/// `system_code`: 7000 + the code, or 7000 itself when the code is 1000 or more.
int os_error_number(int system_code);

/// Raises the error of a failed system call with the system's error code
/// `system_code`, numbered by os_error_number. `fact_file` names the fact file
/// when the call was made on it, so that the report may speak of it.
[[noreturn]] void RUN_OsError(int system_code, std::string_view fact_file = {});

/// The process exit status for a run-time error: the low 8 bits of the number,
/// or 255 when those are 0, so that an error never looks like success.
int exit_status_for_error(int number);

}  // namespace varnek
