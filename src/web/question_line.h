#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek::web {

/// The question as the console's line reader would take it when typed: bytes
/// below 0x20 are dropped, and of the others only the first `limit` are kept
/// (the fact file's typed_line_limit).
std::string question_line(std::string_view text, std::size_t limit);

}  // namespace varnek::web
