/*
 * Keeps the first `limit_` bytes written and counts the rest.
 */
#include "web/capped_console.h"

#include <algorithm>

namespace varnek::web {

void CappedConsole::write(std::string_view text) {
  // `write` never appends past `limit_`, so this subtraction cannot underflow.
  std::size_t room = limit_ - kept_.size();
  std::size_t take = std::min(room, text.size());
  kept_.append(text.substr(0, take));
  dropped_ += text.size() - take;
}

}  // namespace varnek::web
