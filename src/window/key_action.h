#pragma once

#include <string_view>

#include "window/window_state.h"

namespace varnek {

/// A key pressed on the console window's text area, as the toolkit reports it.
struct PressedKey {
  int key = 0;            // the key code: a lower-case letter, or a key symbol
  bool ctrl = false;      // a Ctrl key is held
  bool shift = false;     // a Shift key is held
  std::string_view text;  // the character the key types; empty for none
};

/// What a key press does.
struct KeyAction {
  enum Kind {
    kBreak,        // the break key: the program ends at once, in the orderly way
    kCloseWindow,  // closes the window
    kCopy,         // copies the selected text, if any
    kTextArea,     // goes on to the text area (selecting, scrolling)
    kRefused,      // a cut, paste, clear or undo: the text area does not get it
  };
  Kind kind = kTextArea;
  /// The typed character goes to the type-ahead queue.
  bool types = false;
};

/// Decides what `press` does in `state`, where `has_selection` tells whether text
/// is selected:
/// - while running, Ctrl+Break (the Break key, or Ctrl+Pause) is the break key,
///   and so is Ctrl+C when no text is selected;
/// - once the program has ended or broken, Escape closes the window;
/// - Ctrl+C and Ctrl+Insert copy;
/// - Ctrl+X, Shift+Delete (cut), Ctrl+V, Shift+Insert (paste), Delete (clear)
///   and Ctrl+Z (undo) are refused;
/// - while running, a key that types a character queues it (Ctrl+Z and Ctrl+H
///   type their control bytes; Delete types none); afterwards typing goes nowhere.
KeyAction key_action(const PressedKey& press, WindowState state, bool has_selection);

}  // namespace varnek
