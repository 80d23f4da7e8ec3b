#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace varnek {

/// Takes the value of the command-line option `name` (or of its short form
/// `short_name`, when not empty) from "NAME=VALUE" or from the argument after
/// `args[i]`, moving `i` onto that argument. False when `args[i]` is not that
/// option; `error` is set when it is the option but lacks its value.
bool take_option_value(std::string_view name, std::string_view short_name,
                       std::span<const char* const> args, std::size_t& i, std::string& value,
                       std::string& error);

}  // namespace varnek
