#pragma once

#include <string>
#include <string_view>

namespace varnek {

/// True iff `name` holds a control byte: one below 0x20, or 0x7F.
bool has_control_byte(std::string_view name);

/// `text` as lines for standard error: split at its line feeds (those at its
/// end dropped), each line begun with `prefix` and ended with a line feed,
/// and every control byte but a tab shown as \xNN. So a name or a server's
/// message in `text` can neither make a line that lacks `prefix` nor steer
/// the terminal. An empty `text` gives one line holding `prefix` alone.
std::string message_lines(std::string_view prefix, std::string_view text);

}  // namespace varnek
