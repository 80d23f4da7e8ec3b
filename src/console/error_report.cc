#include "console/error_report.h"

#include <charconv>

#include "console/error_message.h"
#include "console/io.h"

namespace varnek {

void render_report(std::string& out, const CallSite& site, std::string_view message) {
  char pos[16];
  auto [pos_end, error] = std::to_chars(pos, pos + sizeof pos, site.pos);
  out.clear();
  out.append("\nPROGRAM ERROR. Module:");
  out.append(site.module != nullptr ? site.module : "");
  out.append(" Pos:");
  out.append(pos, pos_end);
  out.append("\n Message:");
  out.append(message);
  out.append("\n");
}

void ERR_ReportLevel1(Console& console, const MessageCatalogue& catalogue, const RunError& error) {
  std::string text;
  render_report(text, error.site(),
                ERR_GetSysErrorMsg(catalogue, error.number(), error.system_code()));
  IO_WrStr(console, text);
}

}  // namespace varnek
