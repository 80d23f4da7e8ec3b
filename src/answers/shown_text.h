#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnek {

/// `bytes` made safe to show on a terminal or in a window: every byte that is
/// part of valid UTF-8 and no control character stays as it is; tab, line feed
/// and carriage return become \t, \n and \r; the other control bytes (C0 and
/// DEL) and bytes that are not valid UTF-8 become \xHH; the C1 control
/// characters U+0080..U+009F become \u00HH. A backslash itself stays as it is.
std::string shown_text(std::string_view bytes);

/// The number of terminal columns that `text` (valid UTF-8 without control
/// characters, as shown_text gives) takes: East Asian wide and fullwidth
/// characters take two, combining marks and zero-width characters none, the
/// others one.
std::size_t display_width(std::string_view text);

}  // namespace varnek
