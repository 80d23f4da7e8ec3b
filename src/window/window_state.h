#pragma once

namespace varnek {

/// Where the program stands, as the console window sees it. It decides what the
/// close button and the Escape key do.
enum class WindowState {
  kRunning,  // the dialogue runs: closing is refused, Escape is typed
  kBroken,   // the break key was pressed: the program is ending
  kEnded,    // the program has ended: the window waits to be closed
};

}  // namespace varnek
