// The whole dialogue on an arbitrary fact file and arbitrary input lines. The
// input is the fact file, then a line "%%", then the lines typed at the prompt;
// without that line it is all fact file. The dialogue runs under start-up's trap,
// as the program runs it, so a run-time error and its report are ordinary
// outcomes. Besides what the sanitizers catch, every run must keep these
// properties:
// - it ends with status 0, or with the status of one of the errors that a fact
//   file or a question can cause and that error's report at the very end;
// - the same input gives the same output and status again.
//
// The fact file is read from the working directory, so the fuzzer moves into a
// directory of its own at start: give it absolute paths for its corpus and
// artifacts.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/buffer_console.h"
#include "console/message_catalogue.h"
#include "console/run_error.h"
#include "console/start_trap.h"
#include "driver/dialogue.h"
#include "fuzz_check.h"

namespace varnek::fuzz {
namespace {

constexpr std::string_view kInputMark = "\n%%\n";

MessageCatalogue* catalogue = nullptr;

void write_fact_file(std::string_view bytes) {
  int fd = open(std::string(kFactFileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  check(fd >= 0, "the fact file can be written");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    check(written > 0, "the fact file takes the input");
    done += static_cast<std::size_t>(written);
  }
  close(fd);
}

std::deque<std::string> split_lines(std::string_view bytes) {
  std::deque<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    lines.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

bool is_expected_status(int status) {
  static const int kErrors[] = {kErrQuestionMemory, kErrKnowledgeMemory, kErrNoQuote,
                                kErrUnknownFunctor, kErrNoLeftParen,     kErrNoCommaOrParen,
                                kErrBadLanguage};
  if (status == 0) return true;
  for (int number : kErrors) {
    if (status == exit_status_for_error(number)) return true;
  }
  return false;
}

struct Run {
  std::string output;
  int status = 0;
};

Run run(std::string_view input) {
  std::size_t mark = input.find(kInputMark);
  write_fact_file(input.substr(0, mark));
  std::deque<std::string> lines;
  if (mark != std::string_view::npos) lines = split_lines(input.substr(mark + kInputMark.size()));
  BufferConsole console(std::move(lines));
  Run result;
  result.status = run_under_trap(console, *catalogue, [](Console& c) { run_dialogue(c); });
  result.output = console.output();
  return result;
}

}  // namespace
}  // namespace varnek::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace varnek::fuzz;
  std::string dir = (std::filesystem::temp_directory_path() / "varnek-dialogue-XXXXXX").string();
  check(mkdtemp(dir.data()) != nullptr && chdir(dir.c_str()) == 0,
        "the fuzzer has a working directory of its own");
  catalogue = new varnek::MessageCatalogue(
      varnek::MessageCatalogue::locate(dir, VARNEK_CATALOGUE_DIR, VARNEK_CATALOGUE_NAME, ""));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnek::fuzz;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Run first = run(input);
  check(is_expected_status(first.status), "the dialogue ends with an expected status");
  if (first.status != 0) {
    std::size_t report = first.output.rfind("\nPROGRAM ERROR. Module:");
    check(report != std::string::npos &&
              first.output.find("\n Message:", report) != std::string::npos &&
              first.output.back() == '\n',
          "an error's report ends the output");
  }
  Run second = run(input);
  check(second.output == first.output && second.status == first.status,
        "the same input gives the same dialogue");
  return 0;
}
