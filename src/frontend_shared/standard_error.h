#pragma once

#include <string_view>

namespace varnek {

/// Writes `text` to standard error as it is, all of it unless the write fails;
/// a failure is ignored, as there is nowhere left to tell of it.
void write_standard_error(std::string_view text);

}  // namespace varnek
