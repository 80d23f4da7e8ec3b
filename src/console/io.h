#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace varnek {

// Legacy names, in plain words (IO_: the console's input and output):
//   IO_WrStr         write a string
//   IO_WrCh          write one byte
//   IO_Nl            write a new line
//   IO_RdLine        read a line

/// Writes a text to the console.
void IO_WrStr(Console& console, std::string_view text);

/// Writes one byte to the console.
void IO_WrCh(Console& console, char byte);

/// Writes one line feed (0x0A) to the console.
void IO_Nl(Console& console);

/// Reads one line from the console. Returns false when the read fails.
bool IO_RdLine(Console& console, std::string& line);

}  // namespace varnek
