#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnek::support {

/// The SQL texts of the "SQL query: " lines of a dialogue's output, in order.
inline std::vector<std::string> sql_lines(std::string_view output) {
  constexpr std::string_view kSql = "\nSQL query: ";
  std::vector<std::string> lines;
  for (std::size_t at = output.find(kSql); at != std::string_view::npos;
       at = output.find(kSql, at + 1)) {
    std::size_t start = at + kSql.size();
    lines.emplace_back(output.substr(start, output.find('\n', start) - start));
  }
  return lines;
}

/// The run-time error report that ends an output, or "" when it does not end in one.
inline std::string final_report(std::string_view output) {
  std::size_t at = output.rfind("\nPROGRAM ERROR. ");
  return at == std::string_view::npos ? "" : std::string(output.substr(at));
}

}  // namespace varnek::support
