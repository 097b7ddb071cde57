// The solver's grouping of states by progress and its check that the views of each can all be
// reached from one another, on small graphs made by hand.
#include <gtest/gtest.h>

#include <vector>

#include "app/solver/views.h"

namespace latchkey::app {
namespace {

struct Node {
    std::size_t progress;
    std::vector<int> to;
    bool reduced = false;
    bool expanded = true;
};

struct Case {
    const char* name;
    std::vector<Node> graph;
    std::size_t progressStates;
    std::size_t split;
};

std::vector<SolverNode> build(const std::vector<Node>& graph) {
    std::vector<SolverNode> nodes;
    for (const Node& g : graph) {
        SolverNode node;
        node.progressState = static_cast<int>(g.progress);
        node.expanded = g.expanded;
        node.reduced = g.reduced;
        for (const int to : g.to) node.edges.push_back({to, 0});
        nodes.push_back(std::move(node));
    }
    return nodes;
}

TEST(SolverViews, FindsViewsThatCannotReachOneAnother) {
    const std::vector<Case> cases = {
        {"a room and its close-up, there and back", {{1, {1}}, {1, {0}}}, 1, 0},
        {"a window closed that cannot open again", {{1, {1}}, {1, {}}}, 1, 1},
        {"three views in a ring, then progress", {{1, {1}}, {1, {2}}, {1, {0, 3}}, {2, {}}}, 2, 0},
        {"two rings of one progress, one way between them", {{1, {1}}, {1, {0, 2}}, {1, {3}}, {1, {2}}}, 1, 1},
        {"a ring deep in a chain of one-way steps", {{1, {1}}, {2, {2}}, {2, {3}}, {2, {1}}, {3, {}}}, 3, 0},
        // A state where an item was taken at once has only the pick-up's edge, and one not searched
        // has none: neither says anything about its views.
        {"an item taken at once", {{1, {1}}, {1, {0, 2}}, {1, {3}, true}, {2, {}}}, 2, 0},
        {"a state not searched", {{1, {1}}, {1, {0, 2}}, {1, {}, false, false}}, 1, 0},
    };
    for (const Case& c : cases) {
        const ViewGroups groups = groupViews(build(c.graph));
        EXPECT_EQ(groups.progressStates, c.progressStates) << c.name;
        EXPECT_EQ(groups.split, c.split) << c.name;
        ASSERT_EQ(groups.group.size(), c.graph.size()) << c.name;
        for (std::size_t a = 0; a < c.graph.size(); ++a)
            for (std::size_t b = 0; b < c.graph.size(); ++b)
                EXPECT_EQ(groups.group[a] == groups.group[b], c.graph[a].progress == c.graph[b].progress) << c.name;
    }
}

}  // namespace
}  // namespace latchkey::app
