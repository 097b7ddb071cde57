// `latchkey --headless --monkey SEED --events N [--level K]`: seeded random play of the game through
// the scenario runner's input path, checking after every event what must always hold (see
// monkey_checks.h), and saying how deep the play got. A break is told with its seed and event and
// written as a scenario file (shrunk to the fewest events that still give it) that replays it with
// `latchkey --headless --script FILE`.
#pragma once

#include <ostream>

#include "app/options.h"

namespace latchkey::app {

// 0 when nothing broke, 1 when an invariant broke (its scenario written), 2 for an error (the art,
// the way into the level, the scenario file).
int runMonkey(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace latchkey::app
