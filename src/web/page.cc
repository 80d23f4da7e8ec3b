#include "web/page.h"

#include <algorithm>
#include <map>
#include <vector>

#include "web/html_text.h"

namespace varnek::web {
namespace {

// The hint stays short however large the fact file is.
constexpr std::size_t kHintWords = 20;
constexpr std::size_t kHintTables = 30;
constexpr std::size_t kHintColumns = 12;

// Appends up to `limit` of `items` as HTML text, separated by ", ", and says
// how many more there are.
void append_list(std::string& out, const std::vector<std::string>& items, std::size_t limit) {
  std::size_t shown = std::min(items.size(), limit);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += ", ";
    append_html_text(out, items[i]);
  }
  if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
}

void append_hint(std::string& out, const KnowledgeBase& kb) {
  out += "<section id=\"hint\"><h2>What can be asked</h2>\n<p>Questions begin with: ";
  append_list(out, kb.words(FactKind::kQuestion), kHintWords);
  out += "</p>\n<ul>\n";
  std::map<std::string, std::vector<std::string>> columns;
  for (const ColumnFact& fact : kb.column_facts()) columns[fact.table].push_back(fact.column);
  std::vector<std::string> tables = kb.tables();
  std::size_t shown = std::min(tables.size(), kHintTables);
  for (std::size_t i = 0; i < shown; ++i) {
    out += "<li><b>";
    append_html_text(out, tables[i]);
    out += "</b>: ";
    append_list(out, columns[tables[i]], kHintColumns);
    out += "</li>\n";
  }
  if (tables.size() > shown) {
    out += "<li>and " + std::to_string(tables.size() - shown) + " more tables</li>\n";
  }
  out += "</ul></section>\n";
}

}  // namespace

std::string render_page(const KnowledgeBase& kb) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>varnek</title>\n";
  out += "<link rel=\"stylesheet\" href=\"" + std::string(kStylePath) + "\">\n";
  out += "<script src=\"" + std::string(kScriptPath) + "\" defer></script>\n";
  out +=
      "</head>\n<body>\n<h1>Ask the shop database</h1>\n"
      "<form id=\"ask\">\n<input id=\"question\" name=\"question\" maxlength=\"79\" "
      "autocomplete=\"off\" autofocus placeholder=\"Which shops has good beer?\">\n"
      "<button id=\"submit\" type=\"submit\">Ask</button>\n</form>\n"
      "<p id=\"status\" role=\"status\"></p>\n<ol id=\"answers\"></ol>\n";
  append_hint(out, kb);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace varnek::web
