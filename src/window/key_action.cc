#include "window/key_action.h"

#include <FL/Enumerations.H>

namespace varnek {
namespace {

// The key symbol that keyboards give for Ctrl+Pause.
constexpr int kBreakKey = 0xff6b;

bool is_break_key(const PressedKey& press, bool has_selection) {
  if (press.key == kBreakKey) return true;
  if (press.ctrl && press.key == FL_Pause) return true;
  // Many keyboards have no Break key: Ctrl+C stands in for it, unless it has a
  // selection to copy, as in terminals.
  return press.ctrl && press.key == 'c' && !has_selection;
}

bool is_refused_edit(const PressedKey& press) {
  if (press.ctrl && (press.key == 'x' || press.key == 'v' || press.key == 'z')) return true;
  if (press.shift && press.key == FL_Insert) return true;
  return press.key == FL_Delete;
}

}  // namespace

KeyAction key_action(const PressedKey& press, WindowState state, bool has_selection) {
  bool running = state == WindowState::kRunning;
  if (running && is_break_key(press, has_selection)) return {KeyAction::kBreak, false};
  if (!running && press.key == FL_Escape) return {KeyAction::kCloseWindow, false};
  if (press.ctrl && (press.key == 'c' || press.key == FL_Insert)) return {KeyAction::kCopy, false};
  // Delete types no character here, as a window console's Delete key does not.
  bool types = running && !press.text.empty() && press.key != FL_Delete;
  if (is_refused_edit(press)) return {KeyAction::kRefused, types};
  return {KeyAction::kTextArea, types};
}

}  // namespace varnek
