// The game in a window: the mouse is the finger, Escape or Backspace the back key, F1 the menu key,
// F3 the search key, and the window's focus the phone's screen.
#pragma once

#include "app/options.h"

namespace latchkey::app {

// Runs until the window is closed, the game exits or --quit-after has passed; the exit status.
int runDesktop(const Options& options);

}  // namespace latchkey::app
