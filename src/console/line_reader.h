#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"
#include "console/key_source.h"

namespace varnek {

/// The longest line a user can type, in bytes.
inline constexpr std::size_t kMaxTypedLine = 79;

/// Reads one typed line from `keys` into `line`, echoing through `echo`, by the
/// console's editing rules:
/// - a byte 0x20 or above (0x80..0xFF included) is appended and echoed while the
///   line holds fewer than kMaxTypedLine bytes; beyond that it is ignored, unechoed;
/// - kBackspace removes the last byte, if any, and echoes backspace, blank, backspace;
/// - kEnter ends the line and echoes a line feed; kCtrlZ ends it without echo;
/// - kEscape makes the read fail, as kEndKey does on an empty line;
/// - any other control byte is ignored;
/// - kInputEnded makes the read fail when no key of this line had come yet, and
///   otherwise ends the line as kCtrlZ does (the next read then fails).
/// Returns true iff a line was delivered. `line` never holds the line end.
bool read_typed_line(KeySource& keys, Console& echo, std::string& line);

}  // namespace varnek
