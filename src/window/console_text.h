#pragma once

#include <cstddef>
#include <string_view>

namespace varnek {

/// The most characters the window's text keeps before a write: a longer text
/// loses its older half first.
inline constexpr std::size_t kMaxWindowText = 16384;

/// The text area that shows the console text, as the console writer needs it.
/// Positions and lengths count bytes: each byte of the console is one character.
class ConsoleTextArea {
 public:
  virtual ~ConsoleTextArea() = default;

  /// The number of characters in the text.
  virtual std::size_t length() const = 0;
  /// Removes the first `count` characters.
  virtual void drop_front(std::size_t count) = 0;
  /// Appends `bytes` at the end of the text.
  virtual void append(std::string_view bytes) = 0;
  /// Removes the last character, if there is one: the bytes of the last UTF-8
  /// character (last_character_size), as typed characters are erased whole.
  virtual void erase_last() = 0;
  /// Sounds the beep.
  virtual void beep() = 0;
};

/// Writes `text` to `area` as the console window shows it. First, when the text
/// holds more than kMaxWindowText characters, it keeps only those from position
/// length/2 on (the older half goes, even in the middle of a line). Then, byte by
/// byte: 0x07 beeps and adds nothing; 0x0A and 0x0D each add a line break; 0x08
/// erases the character before the end; any other byte is added as it is.
void write_console_text(ConsoleTextArea& area, std::string_view text);

}  // namespace varnek
