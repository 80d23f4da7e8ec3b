#include "window/key_action.h"

#include <FL/Enumerations.H>

#include "gtest/gtest.h"

namespace varnek {
namespace {

// Short names that keep each row on few lines.
constexpr WindowState kRunning = WindowState::kRunning;
constexpr WindowState kBroken = WindowState::kBroken;
constexpr WindowState kEnded = WindowState::kEnded;

TEST(KeyActionTest, WhatEachKeyDoes) {
  const struct {
    const char* name;
    PressedKey press;
    WindowState state;
    // Only Ctrl+C depends on it: while running it breaks without a selection and copies with one.
    bool selection;
    // The first rule that matches decides: the break key after the end matches none, neither break
    // nor Escape nor copy nor a refused edit, and so goes on to the text area.
    KeyAction::Kind kind;
    // Set only while running, for a key with text other than Delete, and kept when the kind is
    // kRefused: Ctrl+X, Ctrl+V and Ctrl+Z queue their control bytes though the text area never
    // gets them, while Shift+Delete queues nothing.
    bool types;
  } kCases[] = {
      {"letter", {'a', false, false, "a"}, kRunning, false, KeyAction::kTextArea, true},
      {"capital", {'q', false, true, "Q"}, kRunning, false, KeyAction::kTextArea, true},
      {"enter", {FL_Enter, false, false, "\r"}, kRunning, false, KeyAction::kTextArea, true},
      {"backspace",
       {FL_BackSpace, false, false, "\b"},
       kRunning,
       false,
       KeyAction::kTextArea,
       true},
      {"escape while running is typed",
       {FL_Escape, false, false, "\x1b"},
       kRunning,
       false,
       KeyAction::kTextArea,
       true},
      {"cursor key types nothing",
       {FL_Up, false, false, ""},
       kRunning,
       false,
       KeyAction::kTextArea,
       false},
      {"ctrl+a selects and types its byte",
       {'a', true, false, "\x01"},
       kRunning,
       false,
       KeyAction::kTextArea,
       true},
      {"ctrl+c without selection breaks",
       {'c', true, false, "\x03"},
       kRunning,
       false,
       KeyAction::kBreak,
       false},
      {"ctrl+c with selection copies",
       {'c', true, false, "\x03"},
       kRunning,
       true,
       KeyAction::kCopy,
       false},
      {"ctrl+insert copies", {FL_Insert, true, false, ""}, kRunning, true, KeyAction::kCopy, false},
      {"break key", {0xff6b, true, false, ""}, kRunning, true, KeyAction::kBreak, false},
      {"ctrl+pause", {FL_Pause, true, false, ""}, kRunning, false, KeyAction::kBreak, false},
      {"pause alone", {FL_Pause, false, false, ""}, kRunning, false, KeyAction::kTextArea, false},
      {"ctrl+x cut", {'x', true, false, "\x18"}, kRunning, true, KeyAction::kRefused, true},
      {"shift+delete cut",
       {FL_Delete, false, true, "\x7f"},
       kRunning,
       true,
       KeyAction::kRefused,
       false},
      {"ctrl+v paste", {'v', true, false, "\x16"}, kRunning, false, KeyAction::kRefused, true},
      {"shift+insert paste",
       {FL_Insert, false, true, ""},
       kRunning,
       false,
       KeyAction::kRefused,
       false},
      {"delete clears nothing, types nothing",
       {FL_Delete, false, false, "\x7f"},
       kRunning,
       true,
       KeyAction::kRefused,
       false},
      {"ctrl+z ends the line, undoes nothing",
       {'z', true, false, "\x1a"},
       kRunning,
       false,
       KeyAction::kRefused,
       true},
      {"escape after the end closes",
       {FL_Escape, false, false, "\x1b"},
       kEnded,
       false,
       KeyAction::kCloseWindow,
       false},
      {"escape after the break closes",
       {FL_Escape, false, false, "\x1b"},
       kBroken,
       false,
       KeyAction::kCloseWindow,
       false},
      {"typing after the end goes nowhere",
       {'a', false, false, "a"},
       kEnded,
       false,
       KeyAction::kTextArea,
       false},
      {"ctrl+c after the end copies",
       {'c', true, false, "\x03"},
       kEnded,
       false,
       KeyAction::kCopy,
       false},
      {"break key after the end does nothing more",
       {0xff6b, false, false, ""},
       kEnded,
       false,
       KeyAction::kTextArea,
       false},
  };
  // A failing row is named in its message, and the others are still checked.
  for (const auto& c : kCases) {
    KeyAction action = key_action(c.press, c.state, c.selection);
    EXPECT_EQ(action.kind, c.kind) << c.name;
    EXPECT_EQ(action.types, c.types) << c.name;
  }
}

}  // namespace
}  // namespace varnek
