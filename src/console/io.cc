/*
 * Each IO_ function passes its text, byte or line straight to the one matching Console call.
 */
#include "console/io.h"

namespace varnek {

void IO_WrStr(Console& console, std::string_view text) { console.write(text); }

void IO_WrCh(Console& console, char byte) { console.write(std::string_view(&byte, 1)); }

void IO_Nl(Console& console) { console.write("\n"); }

bool IO_RdLine(Console& console, std::string& line) { return console.read_line(line); }

}  // namespace varnek
