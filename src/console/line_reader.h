#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/key_source.h"

namespace varnek {

/// What one Backspace erases from a typed line.
enum class Erase {
  kByte,       // the last byte: input from a file or a pipe
  kCharacter,  // the last UTF-8 character, all its bytes: keys typed by a user
};

/// The number of bytes that make up the last UTF-8 character of `line`: its lead
/// byte and the continuation bytes after it, also when some that the lead byte
/// announces are missing. A byte that belongs to no such character is one on
/// its own. 0 for an empty line.
std::size_t last_character_size(std::string_view line);

/// Reads one typed line from `keys` into `line`, echoing through `echo`, by the
/// console's editing rules:
/// - a byte 0x20 or above (0x80..0xFF included) is appended and echoed while the
///   line holds fewer than `limit` bytes; beyond that it is ignored, unechoed;
/// - kBackspace removes the last byte, or with Erase::kCharacter the bytes of the
///   last character (last_character_size), if any, and echoes backspace, blank,
///   backspace once;
/// - kEnter ends the line and echoes a line feed; kCtrlZ ends it without echo;
/// - kEscape makes the read fail, as kEndKey does on an empty line;
/// - any other control byte is ignored;
/// - kInputEnded makes the read fail when no key of this line had come yet, and
///   otherwise ends the line as kCtrlZ does (the next read then fails).
/// Returns true iff a line was delivered. `line` never holds the line end.
bool read_typed_line(KeySource& keys, Console& echo, std::string& line, Erase erase = Erase::kByte,
                     std::size_t limit = kMaxTypedLine);

}  // namespace varnek
