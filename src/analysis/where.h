#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kb/table_ref.h"
#include "kb/word.h"

namespace varnek {

/// A view of the tokens that remain to be read.
using Tokens = std::span<const Word>;

/// One condition of a question: the table it is about, the column it names
/// ("" for none), its value ("" for none) and the alliance word that stood
/// before it ("" for the first condition of a group). The texts view the
/// question's tokens, so a record is valid as long as the question is.
struct Where {
  TableRef table;
  Word column;
  std::string_view value;
  std::string_view alliance;
};

using WhereList = std::vector<Where>;

}  // namespace varnek
