// The states of a search grouped by progress: states that differ only in what the player looks at
// (room, close-up, window) belong to one progress state. Where the views of a progress state can all
// be reached from one another by the actions found between them, the question whether the result
// page can still be reached is one of progress alone; this checks that on the graph, not assuming it.
#pragma once

#include <cstddef>
#include <vector>

#include "app/solver/explorer.h"

namespace latchkey::app {

struct ViewGroups {
    std::size_t progressStates = 0;  // distinct progress among the states searched
    // Progress states whose searched views fall apart into parts that cannot reach one another
    // without a change of progress.
    std::size_t split = 0;
    std::vector<std::size_t> group;  // per node: its progress state, 0 .. progressStates - 1
};

ViewGroups groupViews(const std::vector<SolverNode>& nodes);

}  // namespace latchkey::app
