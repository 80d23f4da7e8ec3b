#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

/// The longest title the terminal is given for the program's path, in bytes.
inline constexpr std::size_t kMaxTitlePath = 79;

/// The title shown while the program runs: `program_path` cut to kMaxTitlePath
/// bytes, with control bytes shown as '?' so that no path can end the title early
/// or send the terminal commands of its own.
std::string running_title(std::string_view program_path);

/// The title shown once the program has ended: "[Inactive " + running_title + "]".
std::string inactive_title(std::string_view program_path);

/// The terminal sequence (OSC 0) that sets the window title to `title`.
std::string title_sequence(std::string_view title);

}  // namespace varnek
