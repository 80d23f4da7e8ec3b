#pragma once

#include <string>
#include <string_view>

#include "frontend_shared/database_outline.h"
#include "kb/knowledge_base.h"

namespace varnek::web {

/// The path of the page's script and of its style sheet. They are served by
/// the program itself, as the page's content security policy allows nothing
/// inline and nothing from elsewhere.
inline constexpr std::string_view kScriptPath = "/varnek.js";
inline constexpr std::string_view kStylePath = "/varnek.css";

/// The page: a title naming the database (`outline`, when the program answers
/// from one) or else the fact file; a question box taking as many characters
/// as a typed question may hold (typed_line_limit), with a button; a few
/// example questions about the fact file's own tables, which a click asks;
/// the list of answers that the script fills; and a short hint of what can be
/// asked, made from the fact file's question words, tables and columns.
/// Tables that `outline` says the database lacks are left out. Every name is
/// HTML text, isolated for right-to-left text so that none turns its
/// neighbours around.
std::string render_page(const KnowledgeBase& kb, const DatabaseOutline* outline = nullptr);

/// The page's script: it posts each question to the API and shows the answer,
/// newest first, putting every text from the answer in as text, never as markup.
std::string_view page_script();

/// The page's style sheet.
std::string_view page_style();

}  // namespace varnek::web
