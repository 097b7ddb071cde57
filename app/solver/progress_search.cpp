// The search over progress states: every view of a progress state taken in whole, then only the
// steps of a persistent set of the level's parts followed on (solver_reduction.h says why that keeps
// every state where nothing more can be done).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <ostream>
#include <set>
#include <tuple>

#include "app/solver/explorer.h"

namespace latchkey::app {

namespace {

// A view of the progress state from which some step out of it cannot be reached without a step
// first (a window whose content is done does not open again once closed: its close-up view with
// the window open is left for good). -1 when every view reaches every step: then the progress
// state acts as one, whichever view the player stands in.
template <typename ProgressOf>
int viewMissingStepsIn(const std::vector<SolverNode>& nodes, int here, const std::vector<int>& views,
                       const ProgressOf& progressOf) {
    std::set<int> all;
    for (const int view : views)
        for (const SolverEdge& edge : nodes[static_cast<std::size_t>(view)].edges)
            if (progressOf(edge.to) != here) all.insert(progressOf(edge.to));
    for (const int start : views) {
        std::set<int> seen{start};
        std::vector<int> work{start};
        std::set<int> reached;
        while (!work.empty() && reached.size() < all.size()) {
            const int v = work.back();
            work.pop_back();
            for (const SolverEdge& edge : nodes[static_cast<std::size_t>(v)].edges) {
                if (progressOf(edge.to) != here) reached.insert(progressOf(edge.to));
                else if (seen.insert(edge.to).second) work.push_back(edge.to);
            }
        }
        if (reached.size() < all.size()) return start;
    }
    return -1;
}

// For LATCHKEY_SOLVER_DEBUG: what each part reads and writes.
void printFootprints(const engine::LevelFootprint& footprint, std::ostream& out) {
    for (const engine::PartFootprint& part : footprint.parts) {
        out << part.name << (part.everything ? " (touches everything)" : "") << "\n  reads:";
        for (const auto& ref : part.reads) out << " " << ref.name() << ";";
        out << "\n  writes:";
        for (const auto& ref : part.writes) out << " " << ref.name() << ";";
        out << "\n";
    }
}

void printParts(const char* what, const std::set<int>& parts, const engine::LevelFootprint& footprint, std::ostream& out) {
    out << what;
    for (const int p : parts) out << " " << footprint.parts[static_cast<std::size_t>(p)].name;
    out << std::endl;
}

// For LATCHKEY_SOLVER_DEBUG: the views of a progress state and where their actions lead.
void printViews(const std::vector<int>& views, const std::vector<SolverNode>& nodes, const std::vector<PlayerAction>& actions,
                std::ostream& out) {
    for (const int view : views) {
        const SolverNode& n = nodes[static_cast<std::size_t>(view)];
        out << "  view " << view << ": " << n.state.summary << "\n";
        for (const SolverEdge& edge : n.edges)
            out << "    " << actions[static_cast<std::size_t>(edge.action)].what() << " -> " << edge.to << ": "
                << nodes[static_cast<std::size_t>(edge.to)].state.summary << "\n";
    }
}

}  // namespace

bool Explorer::searchProgressStates(const ExploreLimits& given, ProgressSearch& found, std::string& error) {
    ExploreLimits limits = given;
    // Every action of every view is tried: taking an item at once would leave views half known.
    limits.takeItemsAtOnce = false;
    limits.stopAtFirstFinish = false;
    if (!begin(error)) return false;
    const engine::LevelTables* tables = driver_->session().game().levelTables();
    if (!tables) {
        found.unsound = "the game does not show its level's tables";
        return true;
    }
    const ProgressReduction reduction(*tables);
    const bool debug = std::getenv("LATCHKEY_SOLVER_DEBUG") != nullptr && limits.progress;
    if (debug) printFootprints(reduction.footprint(), *limits.progress);

    struct ProgressNode {
        std::vector<int> views;
        bool queued = false;
    };
    std::vector<ProgressNode> progress;  // by the progress states' numbers, which follow the order they are found in
    std::size_t placed = 0;  // nodes put into their progress state so far
    auto progressOf = [&](int node) { return nodes_[static_cast<std::size_t>(node)].progressState; };
    auto place = [&] {
        for (; placed < nodes_.size(); ++placed) {
            const auto p = static_cast<std::size_t>(nodes_[placed].progressState);
            if (p >= progress.size()) progress.resize(p + 1);
            progress[p].views.push_back(static_cast<int>(placed));
        }
    };
    auto values = [&](int node) {
        const SolverNode& n = nodes_[static_cast<std::size_t>(node)];
        return ProgressValues(n.slot, n.state.hidden, n.state.leftOpen, reduction.tables());
    };
    auto unsound = [&](const std::string& why) {
        if (found.unsound.empty()) found.unsound = why;
    };
    // Once the reduction's conditions fail, what it left out cannot be trusted: the search ends.
    auto fails = [&] { return !found.unsound.empty(); };

    place();
    std::deque<int> queue{0};
    progress[0].queued = true;
    auto lastReport = std::chrono::steady_clock::now();
    while (!queue.empty()) {
        const int here = queue.front();
        queue.pop_front();
        ++found.progressStates;
        // Every view of it, as they turn up.
        for (std::size_t v = 0; v < progress[static_cast<std::size_t>(here)].views.size(); ++v) {
            const int view = progress[static_cast<std::size_t>(here)].views[v];
            if (nodes_.size() > limits.maxStates) {
                found.stopped = true;
                return true;
            }
            SolverNode& n = nodes_[static_cast<std::size_t>(view)];
            if (n.state.finished) break;
            if (!n.expanded) {
                expand(view, limits);
                if (!nodes_[static_cast<std::size_t>(view)].expanded)
                    unsound("the state " + std::to_string(view) + " was not searched in whole");
            }
            place();
        }
        if (fails()) return true;
        const std::vector<int>& views = progress[static_cast<std::size_t>(here)].views;
        if (nodes_[static_cast<std::size_t>(views.front())].state.finished) continue;

        // The steps out of it, and the parts they belong to.
        struct Step {
            int to;
            std::vector<int> owners;
        };
        std::vector<Step> steps;
        std::set<int> enabled;
        // The level's end can be reached from here (or is under way): a progress state where that is
        // the only step left is no dead end. The end is left out of the reduction: it stops every
        // other step, and what a dead end is depends only on whether it can still be reached.
        const bool escaped = nodes_[static_cast<std::size_t>(views.front())].state.ending;
        bool endsHere = escaped;
        const ProgressValues now = values(views.front());
        if (!now.refusal().empty())
            unsound("the level's Load refuses the slot of state " + std::to_string(views.front()) + ": " + now.refusal());
        for (const int view : views) {
            int openHotspot = -1;  // read once a step leaves the view
            for (const SolverEdge& edge : nodes_[static_cast<std::size_t>(view)].edges) {
                if (progressOf(edge.to) == here) continue;
                const SolverNode& to = nodes_[static_cast<std::size_t>(edge.to)];
                if (to.state.finished || to.state.ending) {
                    endsHere = true;
                    ProgressNode& end = progress[static_cast<std::size_t>(progressOf(edge.to))];
                    // Once, for the way to the result page.
                    if (!end.queued && !to.state.finished) {
                        end.queued = true;
                        queue.push_back(progressOf(edge.to));
                    }
                    continue;
                }
                if (escaped) continue;
                const ProgressValues after = values(edge.to);
                const std::set<engine::ProgressRef> changed = after.changedFrom(now);
                const PlayerAction& action = actions_[static_cast<std::size_t>(edge.action)];
                // Forward: more flags, pieces or items used up; else more hotspots finished; else a
                // window left open closed.
                const auto measure = [](const ProgressValues& v) {
                    return std::tuple(v.forward(), v.finishedHotspots(), v.leftOpen() == 0 ? 1 : 0);
                };
                const bool forward = measure(after) > measure(now);
                if (!forward)
                    unsound("a step goes back: " + action.what() + " from state " + std::to_string(view) + " changes " +
                            (changed.empty() ? std::string("nothing the footprints count") : reduction.describe(changed)));
                if (openHotspot < 0) openHotspot = nodes_[static_cast<std::size_t>(view)].slot.openHotspot();
                std::vector<int> owners = reduction.ownersOf(changed, action, openHotspot);
                if (owners.empty())
                    unsound("no part of the level explains " + action.what() + " from state " + std::to_string(view) +
                            ", which changes " + reduction.describe(changed));
                enabled.insert(owners.begin(), owners.end());
                steps.push_back({edge.to, std::move(owners)});
            }
        }
        if (const int stuck = viewMissingStepsIn(nodes_, here, views, progressOf); stuck >= 0) {
            unsound("from state " + std::to_string(stuck) + " not every step out of its progress state can be reached");
            if (debug) printViews(views, nodes_, actions_, *limits.progress);
        }
        if (fails()) return true;
        if (steps.empty()) {
            if (!endsHere) found.ends.push_back(views.front());
            continue;
        }
        const std::set<int> followed = reduction.persistentParts(enabled, now);
        for (const Step& step : steps) {
            const bool follow = std::any_of(step.owners.begin(), step.owners.end(), [&](int p) { return followed.count(p) > 0; });
            ProgressNode& next = progress[static_cast<std::size_t>(progressOf(step.to))];
            if (!follow) {
                ++found.stepsLeft;
                continue;
            }
            ++found.stepsFollowed;
            if (next.queued) continue;
            next.queued = true;
            queue.push_back(progressOf(step.to));
        }
        if (limits.progress && std::chrono::steady_clock::now() - lastReport > std::chrono::seconds(5)) {
            lastReport = std::chrono::steady_clock::now();
            *limits.progress << "  ... " << found.progressStates << " progress states searched, " << queue.size()
                             << " waiting, " << nodes_.size() << " states found; steps followed " << found.stepsFollowed
                             << ", left " << found.stepsLeft << std::endl;
            if (debug) {
                printParts("    with a step:", enabled, reduction.footprint(), *limits.progress);
                printParts("    followed:", followed, reduction.footprint(), *limits.progress);
            }
        }
    }
    return true;
}

}  // namespace latchkey::app
