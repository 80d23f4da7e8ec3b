#pragma once

#include <span>
#include <string>
#include <vector>

#include "kb/table_ref.h"

namespace varnek {

/// A view of the tokens that remain to be read.
using Tokens = std::span<const std::string>;

/// One condition of a question: the table it is about, the column it names
/// ("" for none), its value ("" for none) and the alliance word that stood
/// before it ("" for the first condition of a group).
struct Where {
  TableRef table;
  std::string column;
  std::string value;
  std::string alliance;
};

using WhereList = std::vector<Where>;

/// One reading of a condition group: its records and the tokens after it.
struct Reading {
  WhereList records;
  Tokens rest;
};

}  // namespace varnek
