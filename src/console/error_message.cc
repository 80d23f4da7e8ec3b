/*
 * Builds the text of a run-time error from a catalogue lookup. compose_error_message picks a form
 * by the lookup's outcome. It adds the exception code in hex for kErrProcessorException, and the
 * system code with its description for numbers from kErrOs up that carry a code.
 * ERR_GetSysErrorMsg looks the number up and composes the text. error_message sends failed system
 * calls not on the fact file to the catalogue's general kErrOs text instead.
 */
#include "console/error_message.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "console/run_error.h"

namespace varnek {
namespace {

using Outcome = CatalogueLookup::Outcome;

// The processor exception code in upper-case hexadecimal, read as the unsigned
// 32-bit value processor exception codes are.
std::string hex(int code) {
  // Sixteen chars hold any 32-bit value in hex, which needs at most eight digits.
  char digits[16];
  // The cast to uint32 makes a negative exception code print as its unsigned bit pattern, so
  // kAccessViolation prints C0000005.
  auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(code), 16);
  std::string text(digits, end);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Appends a blank and the system's description of `code`, when it has one.
void append_description(std::string& message, int code) {
#if defined(__GLIBC__)
  const char* description = strerrordesc_np(code);
#else
  const char* description = std::strerror(code);
  // Here strerror gives a text for any code, so a text beginning "Unknown error" counts as no
  // description.
  if (std::strncmp(description, "Unknown error", 13) == 0) description = nullptr;
#endif
  if (description == nullptr) return;
  message += ' ';
  message += description;
}

// The system code, then its description.
void append_system_code(std::string& message, int code) {
  message += std::to_string(code);
  append_description(message, code);
}

// Only numbers from kErrOs up carry a system code, and a code of 0 means none.
bool has_system_code(int number, int code) { return number >= kErrOs && code != 0; }

}  // namespace

std::string compose_error_message(int number, int code, const CatalogueLookup& lookup) {
  std::string message;
  switch (lookup.outcome) {
    case Outcome::kText:
      message = lookup.text;
      if (number == kErrProcessorException) message += ' ' + hex(code);
      // When a text is found only kErrOs itself gets the code. Other numbers above it keep just
      // the catalogue text, so 7002 with code 2 gives "Not found".
      if (number == kErrOs && code != 0) {
        message += ' ';
        append_system_code(message, code);
      }
      return message;
    case Outcome::kNoText:
      message = std::to_string(number) + " No error messages";
      if (has_system_code(number, code)) {
        // The literal ends in two blanks, unlike the one blank in the cannot-open form. The tests
        // expect "Native OS error  2".
        message += " Native OS error  ";
        append_system_code(message, code);
      }
      return message;
    case Outcome::kCannotOpen:
    case Outcome::kCannotRead:
      message = std::to_string(number);
      if (number == kErrProcessorException) message += " Exception with code " + hex(code);
      if (has_system_code(number, code)) {
        message += " Native OS error ";
        append_system_code(message, code);
      }
      // The path and the reason close every cannot-open and cannot-read message, after any code.
      message += " (" + lookup.path;
      message +=
          lookup.outcome == Outcome::kCannotOpen ? " can not be opened)" : " can not be read)";
      return message;
    case Outcome::kOutOfMemory:
      break;
  }
  // Reached only for kOutOfMemory, which breaks out of the switch: only the number and the memory
  // note.
  return std::to_string(number) + " (+ memory overflow)";
}

std::string ERR_GetSysErrorMsg(const MessageCatalogue& catalogue, int number, int code) {
  return compose_error_message(number, code, catalogue.lookup(number));
}

std::string error_message(const MessageCatalogue& catalogue, const RunError& error) {
  int number = error.number();
  int code = error.system_code();
  // A fact-file error, or one without a system code, keeps its own catalogue text.
  if (!has_system_code(number, code) || !error.fact_file().empty()) {
    return ERR_GetSysErrorMsg(catalogue, number, code);
  }
  CatalogueLookup general = catalogue.lookup(kErrOs);
  // kErrOs's number is used only when its general text was found. Otherwise the fallback forms
  // name the error's own number, so 7002 with code 2 and no catalogue starts "7002 Native OS error
  // 2".
  return compose_error_message(general.outcome == Outcome::kText ? kErrOs : number, code, general);
}

}  // namespace varnek
