/*
 * Writes a run-time error's report to the console. render_report formats module, position and
 * message into a string the caller supplies. ERR_ReportLevel1 fills that string with
 * error_message's text and writes it through IO_WrStr. For an error tied to a fact-file line, it
 * also adds a diagnostic naming the file and line.
 */
#include "console/error_report.h"

#include <charconv>

#include "console/error_message.h"
#include "console/io.h"

namespace varnek {

void render_report(std::string& out, const CallSite& site, std::string_view message) {
  // Sixteen chars fit any int position, sign included.
  char pos[16];
  auto [pos_end, error] = std::to_chars(pos, pos + sizeof pos, site.pos);
  // The string is cleared rather than reassigned, so its existing capacity is reused.
  out.clear();
  out.append("\nPROGRAM ERROR. Module:");
  // A null module prints as nothing after "Module:".
  out.append(site.module != nullptr ? site.module : "");
  out.append(" Pos:");
  out.append(pos, pos_end);
  out.append("\n Message:");
  out.append(message);
  out.append("\n");
}

void ERR_ReportLevel1(Console& console, const MessageCatalogue& catalogue, const RunError& error) {
  std::string message = error_message(catalogue, error);
  std::string text;
  render_report(text, error.site(), message);
  IO_WrStr(console, text);
  // A fact line of 0 means the error has no line in the fact file, so no diagnostic is written.
  if (error.fact_line() == 0) return;
  // Where the fault is, in the form editors and compilers use for a file's line.
  console.write_diagnostic(error.fact_file() + ':' + std::to_string(error.fact_line()) + ": " +
                           message + '\n');
}

}  // namespace varnek
