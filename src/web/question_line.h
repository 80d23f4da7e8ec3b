#pragma once

#include <string>
#include <string_view>

namespace varnek::web {

/// The question as the console's line reader would take it when typed: bytes
/// below 0x20 are dropped, and of the others only the first kMaxTypedLine are
/// kept.
std::string question_line(std::string_view text);

}  // namespace varnek::web
