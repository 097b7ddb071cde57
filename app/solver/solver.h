// `latchkey --solve K`: plays level K through the real engine as a player would, searching every
// state it can reach, and writes the shortest way to the result page over the states it found as a
// scenario file complete from launch. With --dead-ends the search covers every reachable state and reports each one from
// which the result page can no longer be reached, with a scenario file leading there.
#pragma once

#include <ostream>

#include "app/options.h"

namespace latchkey::app {

// 0 when the level can be finished (and, with --dead-ends, has no dead end), 1 when it cannot be
// finished, is not playable or has a dead end, 2 for an error (the art, the output file).
int runSolver(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace latchkey::app
