// Progress states and the strongly connected parts of the views of each (Tarjan's algorithm, with an
// explicit stack: a search holds hundreds of thousands of states).
#include "app/solver/views.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace latchkey::app {
namespace {

// A state whose actions were all tried: only its edges say where its views lead. A state where an
// item was taken at once, or one that did not come back, has only some of them; the result page has
// none.
bool fullyKnown(const SolverNode& node) { return node.expanded && !node.reduced && !node.state.finished; }

}  // namespace

ViewGroups groupViews(const std::vector<SolverNode>& nodes) {
    ViewGroups groups;
    std::unordered_map<int, std::size_t> byProgress;
    groups.group.reserve(nodes.size());
    for (const SolverNode& node : nodes)
        groups.group.push_back(byProgress.emplace(node.progressState, byProgress.size()).first->second);
    groups.progressStates = byProgress.size();

    // The part of each state: states in one part reach one another by actions that keep the progress.
    const std::size_t n = nodes.size();
    std::vector<int> index(n, -1), low(n, 0), part(n, -1);
    std::vector<bool> onStack(n, false);
    std::vector<std::size_t> stack;
    std::vector<std::pair<std::size_t, std::size_t>> calls;  // node, next edge
    int counter = 0;
    int parts = 0;
    auto sameProgress = [&](std::size_t from, const SolverEdge& edge) {
        const auto to = static_cast<std::size_t>(edge.to);
        return groups.group[to] == groups.group[from] && fullyKnown(nodes[to]);
    };
    for (std::size_t root = 0; root < n; ++root) {
        if (index[root] >= 0 || !fullyKnown(nodes[root])) continue;
        calls.emplace_back(root, 0);
        while (!calls.empty()) {
            auto& [v, next] = calls.back();
            if (next == 0 && index[v] < 0) {
                index[v] = low[v] = counter++;
                stack.push_back(v);
                onStack[v] = true;
            }
            const auto& edges = nodes[v].edges;
            bool descended = false;
            while (next < edges.size()) {
                const SolverEdge& edge = edges[next++];
                if (!sameProgress(v, edge)) continue;
                const auto w = static_cast<std::size_t>(edge.to);
                if (index[w] < 0) {
                    calls.emplace_back(w, 0);
                    descended = true;
                    break;
                }
                if (onStack[w]) low[v] = std::min(low[v], index[w]);
            }
            if (descended) continue;
            const std::size_t done = v;
            calls.pop_back();
            if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
            if (low[done] != index[done]) continue;
            for (std::size_t w = n; w != done;) {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                part[w] = parts;
            }
            ++parts;
        }
    }

    std::unordered_map<std::size_t, int> partOf;  // progress state -> the one part seen so far
    std::unordered_set<std::size_t> split;
    for (std::size_t v = 0; v < n; ++v) {
        if (part[v] < 0) continue;
        const auto [it, added] = partOf.emplace(groups.group[v], part[v]);
        if (!added && it->second != part[v]) split.insert(groups.group[v]);
    }
    groups.split = split.size();
    return groups;
}

}  // namespace latchkey::app
