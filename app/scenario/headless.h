// The headless program: the game with no window on a virtual clock, driven by a scenario file.
#pragma once

#include "app/options.h"

namespace latchkey::app {

// Runs options.script ("-": standard input) and returns the exit status: 0 when every command ran and
// every expect held, 1 at the first failed expect, 2 for a script error or when the run cannot start
// (no script, broken art, no data folder).
int runHeadless(const Options& options);

}  // namespace latchkey::app
