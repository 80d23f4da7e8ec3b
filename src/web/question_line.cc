/*
 * Keeps bytes of 0x20 and above, in order, and stops once `limit` are kept; the unsigned cast also
 * keeps UTF-8 bytes.
 */
#include "web/question_line.h"

namespace varnek::web {

std::string question_line(std::string_view text, std::size_t limit) {
  std::string line;
  for (char byte : text) {
    if (line.size() == limit) break;
    if (static_cast<unsigned char>(byte) >= 0x20) line.push_back(byte);
  }
  return line;
}

}  // namespace varnek::web
