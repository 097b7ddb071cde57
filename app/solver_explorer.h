// The search over a level's states: breadth first from the start of play, so that the first path to
// any state is a shortest one, with every state's successors kept for the question which states can
// still reach the result page. States are restored in the running game through the game's own save
// slot (home, a slot holding the state, the level's Load), checked against the state they should
// give, and otherwise replayed from the nearest state that loads; a fresh run from launch is the
// last resort.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/options.h"
#include "app/solver_actions.h"
#include "app/solver_driver.h"
#include "app/solver_state.h"

namespace latchkey::app {

struct SolverNode {
    PlayState state;
    int parent = -1;
    std::string reachedBy;                // the action from the parent, for a person
    std::vector<std::string> lines;       // its scenario lines from the parent, waits included
    int depth = 0;
    std::vector<int> successors;
    bool expanded = false;
    bool reduced = false;                 // only its pick-up was followed
    bool taken = false;                   // the search has taken it from its work list
    int loads = -1;                       // -1 not tried, 0 does not come back by Load, 1 does
};

struct Finding {
    int node = -1;
    std::string what;
};

struct ExploreLimits {
    bool stopAtFirstFinish = true;
    // The search stops here and says how far it got: a count, not a time, so that the answer does
    // not depend on how busy the machine is.
    std::size_t maxStates = 30000;
    // After this many states without the result page, the search goes on most progress first. Our
    // levels need a few hundred actions: breadth first reaches none of them, and more states of it
    // only make the solution a few actions shorter (levels 1 to 3: 143, 220, 226 actions after
    // 5000 states, 149, 229, 228 after 1500, at less than half the states).
    std::size_t breadthFirstStates = 1500;
    // Follow only the pick-up where an item can be taken (see Explorer::explore).
    bool takeItemsAtOnce = true;
    std::ostream* progress = nullptr;  // a line every few seconds while the search runs
};

struct ExploreCounts {
    std::uint64_t actionsTried = 0;
    std::uint64_t loads = 0;        // restores through the save slot
    std::uint64_t replays = 0;      // restores that replayed actions after a load
    std::uint64_t freshRuns = 0;    // restores from launch
};

class Explorer {
public:
    Explorer(Options options, int level) : options_(std::move(options)), level_(level) {}

    // False, with the reason, when the level cannot be played at all (no level, no start page).
    bool explore(const ExploreLimits& limits, std::string& error);

    const std::vector<SolverNode>& nodes() const { return nodes_; }
    const std::vector<std::string>& launchLines() const { return launch_; }
    const std::vector<Finding>& findings() const { return findings_; }
    const ExploreCounts& counts() const { return counts_; }
    bool complete() const { return complete_; }
    // The search went on most progress first: its solution need not be the shortest.
    bool wentBestFirst() const { return bestFirst_; }
    // The game itself could not be run (its art refused, no data folder): an error, not a finding.
    bool broken() const { return broken_; }
    // The scenario lines from launch to the node: the launch, then each action's lines with its name.
    std::vector<std::string> scenarioTo(int node) const;

private:
    bool startFresh(std::string& error);
    // Into the level from the level select screen, with the slot holding `slot` (null: Play).
    bool enterLevel(const platform::StoreValue* slot);
    void writeSlot(const platform::StoreValue& slot);
    bool goTo(int node);
    bool loadNode(int node, bool fresh);
    bool replayFrom(int base, int node);
    int record(const PlayState& state, int parent, const PlayerAction& action, std::vector<std::string> lines);

    Options options_;
    int level_;
    std::unique_ptr<GameDriver> driver_;
    int at_ = -1;  // the node the running game is at, -1 when not known
    std::vector<std::string> launch_;   // launch to the level select screen
    std::vector<std::string> enter_;    // the level select screen to play's first room
    std::vector<SolverNode> nodes_;
    std::unordered_map<std::string, int> byKey_;
    std::vector<Finding> findings_;
    ExploreCounts counts_;
    bool complete_ = false;
    bool broken_ = false;
    bool bestFirst_ = false;
};

}  // namespace latchkey::app
