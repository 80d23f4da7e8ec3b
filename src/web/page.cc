#include "web/page.h"

#include <algorithm>
#include <map>
#include <vector>

#include "driver/dialogue.h"
#include "driver/typed_line_limit.h"
#include "frontend_shared/example_questions.h"
#include "web/html_text.h"

namespace varnek::web {
namespace {

// The hint stays short however large the fact file is.
constexpr std::size_t kHintWords = 20;
constexpr std::size_t kHintTables = 30;
constexpr std::size_t kHintColumns = 12;

// First strong isolate and pop directional isolate: the same as <bdi> where
// no markup can go (the window's title).
constexpr std::string_view kIsolate = "\xE2\x81\xA8";
constexpr std::string_view kPopIsolate = "\xE2\x81\xA9";

// Appends `text` as HTML text in a <bdi>, whose direction is its own.
void append_isolated(std::string& out, std::string_view text) {
  out += "<bdi>";
  append_html_text(out, text);
  out += "</bdi>";
}

// Appends up to `limit` of `items` as HTML text, separated by ", ", and says
// how many more there are.
void append_list(std::string& out, const std::vector<std::string>& items, std::size_t limit) {
  std::size_t shown = std::min(items.size(), limit);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += ", ";
    append_isolated(out, items[i]);
  }
  if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
}

void append_hint(std::string& out, const KnowledgeBase& kb, const DatabaseOutline* outline) {
  out += "<section id=\"hint\"><h2>What can be asked</h2>\n<p>Questions begin with: ";
  append_list(out, kb.words(FactKind::kQuestion), kHintWords);
  if (kb.extended_language()) {
    // The phrases every extended question may use, whatever the file lists.
    out +=
        "; or What, List, Show, How many, What is the &hellip; of, What are the &hellip; of, "
        "What is the average (sum, highest, lowest) &hellip; of. They may end with sorted by a "
        "column (descending), or, after How many, per a table or column.";
  }
  out += "</p>\n<ul>\n";
  std::map<std::string, std::vector<std::string>> columns;
  for (const ColumnFact& fact : kb.column_facts()) columns[fact.table].push_back(fact.column);
  std::vector<std::string> tables = kb.tables();
  if (outline != nullptr) {
    std::erase_if(tables,
                  [outline](const std::string& table) { return !outline->has_table(table); });
  }
  std::size_t shown = std::min(tables.size(), kHintTables);
  for (std::size_t i = 0; i < shown; ++i) {
    out += "<li><b>";
    append_isolated(out, tables[i]);
    out += "</b>: ";
    append_list(out, columns[tables[i]], kHintColumns);
    out += "</li>\n";
  }
  if (tables.size() > shown) {
    out += "<li>and " + std::to_string(tables.size() - shown) + " more tables</li>\n";
  }
  out += "</ul></section>\n";
}

// What the page is about: the database's name, or the fact file's.
struct Subject {
  std::string_view kind;
  std::string_view name;
};

Subject subject_of(const DatabaseOutline* outline) {
  if (outline == nullptr) return {"the fact file", kFactFileName};
  return {"the database", outline->name};
}

void append_head(std::string& out, Subject subject) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  if (!subject.name.empty()) {
    out += kIsolate;
    append_html_text(out, subject.name);
    out += kPopIsolate;
    out += " - ";
  }
  out += "varnek</title>\n";
  out += "<link rel=\"stylesheet\" href=\"" + std::string(kStylePath) + "\">\n";
  out += "<script src=\"" + std::string(kScriptPath) + "\" defer></script>\n</head>\n";
}

// The box takes as many characters as a typed question may hold, `limit`.
void append_form(std::string& out, Subject subject, std::size_t limit,
                 const std::vector<std::string>& examples) {
  out += "<h1>Ask ";
  out += subject.kind;
  if (!subject.name.empty()) {
    out += ' ';
    append_isolated(out, subject.name);
  }
  out += "</h1>\n<form id=\"ask\">\n<input id=\"question\" name=\"question\" maxlength=\"" +
         std::to_string(limit) + "\" autocomplete=\"off\" autofocus dir=\"auto\" placeholder=\"";
  append_html_text(out, examples.empty() ? "Type a question" : examples.front());
  out += "\">\n<button id=\"submit\" type=\"submit\">Ask</button>\n</form>\n";
  if (examples.empty()) return;
  out += "<p id=\"examples\">For example:";
  for (const std::string& example : examples) {
    out += " <button type=\"button\" class=\"example\">";
    append_isolated(out, example);
    out += "</button>";
  }
  out += "</p>\n";
}

}  // namespace

std::string render_page(const KnowledgeBase& kb, const DatabaseOutline* outline) {
  Subject subject = subject_of(outline);
  std::string out;
  append_head(out, subject);
  out += "<body>\n";
  append_form(out, subject, typed_line_limit(kb), example_questions(kb, outline));
  out += "<p id=\"status\" role=\"status\"></p>\n<ol id=\"answers\"></ol>\n";
  append_hint(out, kb, outline);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace varnek::web
