// varnek-kb: writes a fact file for varnek from the catalogue of a live
// PostgreSQL database. The whole text is made before anything is written, so
// that a failure leaves standard output empty.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend_shared/command_line.h"
#include "kbtool/command_line.h"
#include "kbtool/compose.h"
#include "kbtool/message_lines.h"
#include "kbtool/pg_catalogue.h"
#include "kbtool/vocabulary.h"

namespace {

constexpr int kOk = 0;

// Every line on standard error starts with the program's name, and no name
// or server message in it reaches the terminal raw.
void say(const char* kind, std::string_view sentence) {
  std::string text = varnek::message_lines("varnek-kb: ", kind + std::string(sentence));
  std::fwrite(text.data(), 1, text.size(), stderr);
}

bool write_out(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnek;
  Options options;
  ProgramCommandLine command_line{"varnek-kb", kb_syntax(options), &options.help, nullptr,
                                  [] { return usage_text(); }};
  if (std::optional<int> status = read_command_line(argc, argv, command_line)) return *status;

  std::string error;
  std::vector<Value> vocabulary;
  if (!load_vocabulary(options.vocabulary_file, vocabulary, error)) {
    say("", error);
    return kExitFailed;
  }
  Schema schema;
  NoticeSink notices = [](std::string_view notice) { say("", notice); };
  if (!read_schema(options.conninfo, options.schema, notices, schema, error)) {
    say("", error);
    return kExitFailed;
  }
  if (schema.tables.empty()) say("warning: ", "the schema " + schema.name + " has no tables");

  ComposedFacts facts = compose_fact_file(vocabulary, schema, sample_schema_facts());
  for (const std::string& warning : facts.warnings) say("warning: ", warning);
  if (!write_out(facts.text)) {
    say("", "cannot write to standard output");
    return kExitFailed;
  }
  return kOk;
}
