#include "analysis/frame.h"

#include "analysis/conditions.h"
#include "console/io.h"

namespace varnek {

bool determine_question(const Search& search, Tokens tokens, std::string_view& phrase,
                        Tokens& rest) {
  if (tokens.empty()) return false;
  if (!search.kb.is_question(tokens.front())) {
    IO_WrStr(search.console, "Unknown question: ");
    IO_WrCh(search.console, '"');
    IO_WrStr(search.console, tokens.front().text);
    IO_WrCh(search.console, '"');
    IO_WrCh(search.console, '.');
    IO_Nl(search.console);
    return false;
  }
  phrase = tokens.front().text;
  rest = tokens.subspan(1);
  return true;
}

bool determine_verb(const Search& search, Tokens tokens, Tokens& rest) {
  if (tokens.empty()) {
    IO_WrStr(search.console, "Wrong syntax of question. ");
    IO_Nl(search.console);
    return false;
  }
  if (!search.kb.is_verb(tokens.front())) return false;
  rest = tokens.subspan(1);
  return true;
}

bool analysis(const Search& search, Tokens tokens, std::string_view& phrase, WhereList& subject,
              WhereList& object) {
  if (tokens.size() == 1 && tokens.front().text == "quit") {
    phrase = {};
    subject.clear();
    object.clear();
    return true;
  }
  Tokens after_phrase;
  std::string_view found_phrase;
  // Every group starts with a current table of empty name: it must name its own.
  // The empty word is no name of the knowledge base and needs no copy.
  TableRef no_table = search.trail.new_set(Word{});
  // The lists are emptied but keep their storage; each group's reading grows
  // in its own list and is cut back when the search gives it up.
  subject.clear();
  object.clear();
  bool fitted =
      determine_question(search, tokens, found_phrase, after_phrase) &&
      determine_wheres(search, after_phrase, no_table, "", subject, [&](Tokens after_subject) {
        Tokens after_verb;
        if (!determine_verb(search, after_subject, after_verb)) return false;
        return determine_wheres(search, after_verb, no_table, "", object, [&](Tokens rest) {
          return rest.size() == 1 && search.kb.is_qsign(rest.front());
        });
      });
  if (!fitted) {
    IO_WrStr(search.console, "Format of question is not corect!.");
    return false;
  }
  phrase = found_phrase;
  return true;
}

}  // namespace varnek
