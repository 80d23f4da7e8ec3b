#pragma once

#include <string_view>

namespace varnek {

/// The text of the shipped sample fact file, built into the program: the
/// vocabulary that varnek-kb writes by default, and the shop schema that
/// varnek's self-test needs.
std::string_view sample_fact_text();

}  // namespace varnek
