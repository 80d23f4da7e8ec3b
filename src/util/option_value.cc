/*
 * Matches args[i] against one option, either spaced with the value in the next argument or as
 * "NAME=VALUE".
 */
#include "util/option_value.h"

namespace varnek {

bool take_option_value(std::string_view name, std::string_view short_name,
                       std::span<const char* const> args, std::size_t& i, std::string& value,
                       std::string& error) {
  std::string_view arg = args[i];
  if (arg == name || (!short_name.empty() && arg == short_name)) {
    // At the last argument, true is still returned with `error` set, so callers must test `error`
    // too.
    if (i + 1 == args.size()) {
      error = "option " + std::string(arg) + " needs a value";
    } else {
      value = args[++i];
    }
    return true;
  }
  // The size test keeps the '=' index in range; "--name=" yields an empty value.
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace varnek
