// The search over a level's states, with every state's successors and the action to each kept: for
// the question which states can still reach the result page, and for the shortest way to each state,
// worked out over them afterwards. States are restored in the running game by known actions from the
// state the game is at where a short way is known, else through the game's own save slot (home, a
// slot holding the state, the level's Load), checked against the state they should give, and
// otherwise replayed from the nearest state that loads; a fresh run from launch is the last resort.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/options.h"
#include "app/solver/actions.h"
#include "app/solver/driver.h"
#include "app/solver/kept_slot.h"
#include "app/solver/reduction.h"
#include "app/solver/state.h"

namespace latchkey::app {

// A successor of a state, by the first action found that leads there.
struct SolverEdge {
    int to = -1;
    int action = -1;  // into Explorer::actions()
};

struct SolverNode {
    PlayState state;                      // its slot kept read (slot), the JSON left empty
    KeptSlot slot;
    // Its progress state: two states have one number only when their progress keys are equal in
    // whole (Explorer::progressKey).
    int progressState = -1;
    int parent = -1;                      // the state it was first reached from
    int parentAction = -1;                // by this action
    int depth = 0;                        // actions from the start along the way it was first reached
    std::vector<SolverEdge> edges;
    std::vector<int> offered;             // its actions, while the search is trying them
    std::size_t tried = 0;                // how many of them
    bool expanded = false;
    bool reduced = false;                 // only its pick-up was followed
    bool taken = false;                   // the search has taken it from its work list
    bool takenUp = false;                 // its actions are known (offered)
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
    // Breadth first; after this many states without the result page, the search goes on most
    // progress first. Our levels need a few hundred actions: breadth first reaches none of them,
    // and more states of it only make the solution a few actions shorter (levels 1 to 3: 143, 227,
    // 228 actions after 5000 states, 149, 229, 228 after 1500).
    std::size_t breadthFirstStates = 5000;
    // Follow only the pick-up where an item can be taken (see Explorer::tryNextAction).
    bool takeItemsAtOnce = true;
    std::ostream* progress = nullptr;  // a line every few seconds while the search runs
};

struct ExploreCounts {
    std::uint64_t actionsTried = 0;
    std::uint64_t walks = 0;        // restores by known actions from the state the game was at
    std::uint64_t loads = 0;        // restores through the save slot
    std::uint64_t replays = 0;      // restores that replayed actions after a load
    std::uint64_t freshRuns = 0;    // restores from launch
};

// What a search over progress states found (Explorer::searchProgressStates).
struct ProgressSearch {
    std::size_t progressStates = 0;  // searched: every view of each taken in whole
    std::size_t stepsFollowed = 0;   // steps that change progress, followed
    std::size_t stepsLeft = 0;       // and left to wait, by the reduction
    std::vector<int> ends;           // a view of each progress state where nothing more can be done
    // Why the reduction's conditions do not hold, for the first state where they fail; "" when they
    // hold everywhere the search went.
    std::string unsound;
    bool stopped = false;            // by the state limit
};

// The shortest ways from the start over the states and actions the search found.
struct ShortestWays {
    std::vector<int> distance;  // -1: not reachable over the kept edges
    std::vector<SolverEdge> via;  // the step into each state: from `via.to`, by `via.action`
};

// Marks every state from which one of the `from` states can be reached over the kept edges.
std::vector<bool> reachingAny(const std::vector<SolverNode>& nodes, const std::vector<bool>& from);

class Explorer {
public:
    Explorer(Options options, int level) : options_(std::move(options)), level_(level) {}

    // False, with the reason, when the level cannot be played at all (no level, no start page).
    bool explore(const ExploreLimits& limits, std::string& error);

    const std::vector<SolverNode>& nodes() const { return nodes_; }
    const std::vector<PlayerAction>& actions() const { return actions_; }
    const std::vector<Finding>& findings() const { return findings_; }
    const ExploreCounts& counts() const { return counts_; }
    bool complete() const { return complete_; }
    // The game itself could not be run (its art refused, no data folder): an error, not a finding.
    bool broken() const { return broken_; }

    // For a search stopped before it covered every state: plays on from each state it found that is
    // not yet known to reach the result page, most progress first, until it meets one that is known
    // to (or the result page itself), with at most `extraStates` states found on the way in all. A
    // state counts as able to finish only along actions played in the game (edges kept), so every
    // state it marks can finish; a state it leaves unmarked is undecided, not a dead end. Which can
    // finish is read afterwards from the edges kept, as for a search that covered every state.
    void proveSearched(const ExploreLimits& limits, std::size_t extraStates);
    // The states the search found before proveSearched added to them.
    // The search over progress states with the order of independent steps reduced (solver_reduction.h).
    // False, with the reason, when the level cannot be played at all.
    bool searchProgressStates(const ExploreLimits& limits, ProgressSearch& found, std::string& error);
    std::size_t searchedStates() const { return searched_ ? searched_ : nodes_.size(); }
    // The progress key (progressKeyOf) of a progress state, by its number.
    const std::string& progressKey(int progressState) const {
        return *progressStates_[static_cast<std::size_t>(progressState)].key;
    }

    ShortestWays shortestWays() const;
    // The scenario lines from launch to the node along its shortest way, made by playing that way
    // on a fresh run of the game: the launch, then each action's lines with its name. False, with
    // the reason, when the run does not end in the node's state.
    bool scenarioTo(const ShortestWays& ways, int node, std::vector<std::string>& lines, std::string& error) const;

private:
    // Launch, the level's Play, the first state recorded.
    bool begin(std::string& error);
    bool startFresh(std::unique_ptr<GameDriver>& driver, std::string& error);
    // Into the level from its start page (from the level select screen, when so), with the slot
    // holding `slot` and Load (null: Play).
    bool enterLevel(const platform::StoreValue* slot, bool fromLevelSelect);
    void writeSlot(const platform::StoreValue& slot);
    bool goTo(int node);
    bool walkTo(int node);
    bool loadNode(int node, bool fresh);
    bool replayFrom(int base, int node);
    int actionId(const PlayerAction& action);
    // Tries the node's next action from the node (the game must be at it); the state it led to when
    // that state is new, else -1.
    int tryNextAction(int node, const ExploreLimits& limits);
    // Takes the node up for its actions, the game at it; false when it is finished or does not come back.
    bool takeUp(int node);
    // Just found `node` from `from`: tries at once its action most likely to lead back (the arrow the
    // other way, a close button), which is then known for the way back. The state that led to when
    // new, else -1.
    int tryWayBack(int node, const ExploreLimits& limits);
    // Tries every action of the node, the game brought to it first. True when it found the result
    // page and the limits say to stop there; the node counts as expanded once all were tried.
    bool expand(int node, const ExploreLimits& limits);
    // From `start`, most progress first, until a state in `finishes` turns up; marks the way there.
    bool proveFrom(int start, const ExploreLimits& limits, std::vector<char>& finishes, std::size_t lastNode);
    std::pair<int, bool> record(const PlayState& state, int parent, int action);
    // The node whose key is `key` (of hash `hash`), -1 for none.
    int nodeWithKey(const std::string& key, std::size_t hash) const;
    // A node for a state just read, to go next into nodes_ and found by its key from then on: its
    // progress state numbered (in the order they are first found) and its slot kept read.
    SolverNode newNode(const PlayState& state);

    Options options_;
    int level_;
    std::unique_ptr<GameDriver> driver_;
    int at_ = -1;  // the node the running game is at, -1 when not known
    std::vector<std::string> launch_;   // launch to the level select screen
    std::vector<std::string> enter_;    // the level select screen to play's first room
    std::vector<SolverNode> nodes_;
    // The nodes by the hash of their keys: the hash only finds the candidates, the keys kept in the
    // nodes decide (nodeWithKey), so that two different states never meet as one.
    std::unordered_multimap<std::size_t, int> byKeyHash_;
    std::unordered_map<std::string, int> progressNumbers_;
    struct ProgressEntry {
        const std::string* key;  // into progressNumbers_
        int firstNode;           // whose slot's reading the others share
    };
    std::vector<ProgressEntry> progressStates_;  // by number
    std::vector<PlayerAction> actions_;
    std::unordered_map<std::string, int> actionIds_;
    std::vector<Finding> findings_;
    ExploreCounts counts_;
    bool complete_ = false;
    std::size_t searched_ = 0;
    bool broken_ = false;
};

}  // namespace latchkey::app
