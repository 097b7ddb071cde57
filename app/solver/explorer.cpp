// The breadth-first search over a level's states and the restoring of states in the running game.
#include "app/solver/explorer.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <queue>
#include <tuple>
#include <ostream>

#include "app/scenario/error.h"
#include "engine/art_names.h"
#include "engine/progress/slot_keys.h"
#include "platform/host/posix_files.h"
#include "platform/store.h"

namespace latchkey::app {
namespace {

constexpr int kScreenBoundMs = 20000;

// A pick-up and nothing else: the screen and every progress field but the items held are as before.
bool onlyPickedUp(const SolverNode& from, const PlayState& after) {
    if (from.state.screen != after.screen) return false;
    const platform::StoreValue before = from.slot.value();
    for (const auto& [key, value] : before.items()) {
        if (key == engine::slotkeys::kPiecesTaken || key == engine::slotkeys::kPanel || key == engine::slotkeys::kPiecesHeld ||
            key == engine::slotkeys::kSecondsLeft || key == engine::slotkeys::kScore)
            continue;
        if (after.slot.value(key, platform::StoreValue()) != value) return false;
    }
    return true;
}

// Every action of the state tried: where they lead is in its edges, the list of them is let go.
void markExpanded(SolverNode& n) {
    n.expanded = true;
    n.offered = {};
}

}  // namespace

// Marks every state from which one of the `from` states can be reached, following the successors
// backwards.
std::vector<bool> reachingAny(const std::vector<SolverNode>& nodes, const std::vector<bool>& from) {
    std::vector<std::vector<int>> into(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (const SolverEdge& edge : nodes[n].edges) into[static_cast<std::size_t>(edge.to)].push_back(static_cast<int>(n));
    std::vector<bool> reach = from;
    std::vector<int> work;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (from[n]) work.push_back(static_cast<int>(n));
    while (!work.empty()) {
        const int n = work.back();
        work.pop_back();
        for (const int before : into[static_cast<std::size_t>(n)])
            if (!reach[static_cast<std::size_t>(before)]) {
                reach[static_cast<std::size_t>(before)] = true;
                work.push_back(before);
            }
    }
    return reach;
}

ShortestWays Explorer::shortestWays() const {
    ShortestWays ways;
    ways.distance.assign(nodes_.size(), -1);
    ways.via.assign(nodes_.size(), SolverEdge{});
    if (nodes_.empty()) return ways;
    std::vector<int> queue{0};
    ways.distance[0] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int from = queue[next];
        for (const SolverEdge& edge : nodes_[static_cast<std::size_t>(from)].edges) {
            const auto to = static_cast<std::size_t>(edge.to);
            if (ways.distance[to] >= 0) continue;
            ways.distance[to] = ways.distance[static_cast<std::size_t>(from)] + 1;
            ways.via[to] = {from, edge.action};
            queue.push_back(edge.to);
        }
    }
    return ways;
}

bool Explorer::scenarioTo(const ShortestWays& ways, int node, std::vector<std::string>& lines, std::string& error) const {
    if (ways.distance[static_cast<std::size_t>(node)] < 0) {
        error = "no way to the state is known";
        return false;
    }
    std::vector<int> steps;
    for (int n = node; n > 0; n = ways.via[static_cast<std::size_t>(n)].to) steps.push_back(ways.via[static_cast<std::size_t>(n)].action);
    auto driver = GameDriver::start(options_, error);
    if (!driver) return false;
    try {
        for (const std::string& line : launch_) driver->run(line);
        for (const std::string& line : enter_) driver->run(line);
        lines = driver->record();
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            const PlayerAction& action = actions_[static_cast<std::size_t>(*it)];
            driver->clearRecord();
            if (perform(*driver, action) != ActionOutcome::Done) {
                error = "the way does not play again at: " + action.what();
                return false;
            }
            // A tap says what it does in its own line; the other actions get theirs as a comment.
            const std::vector<std::string>& played = driver->record();
            if (played.empty() || played.front() != action.what()) lines.push_back("# " + action.what());
            lines.insert(lines.end(), played.begin(), played.end());
        }
    } catch (const ScriptError& e) {
        error = std::string("the way does not play again: ") + e.what();
        return false;
    }
    if (const PlayState ended = readStateWithActions(driver->session().game()); ended.key != nodes_[static_cast<std::size_t>(node)].state.key) {
        error = "the way played again ends in another state (" + ended.summary + " instead of " +
                nodes_[static_cast<std::size_t>(node)].state.summary + ")";
        if (std::getenv("LATCHKEY_SOLVER_DEBUG")) error += "\n" + ended.key + "\n" + nodes_[static_cast<std::size_t>(node)].state.key;
        return false;
    }
    return true;
}

bool Explorer::startFresh(std::unique_ptr<GameDriver>& driver, std::string& error) {
    driver.reset();
    driver = GameDriver::start(options_, error);
    if (!driver) {
        broken_ = true;
        return false;
    }
    try {
        if (!launch_.empty()) {
            for (const std::string& line : launch_) driver->run(line);
        } else {
            const std::string levelButton = "L" + std::to_string(level_);
            auto tap = [&driver](const std::string& path) {
                driver->give(Tap{ClipPath{path}});
                return true;
            };
            const bool reached = driver->waitUntilShown("play_btn", kScreenBoundMs) && tap("play_btn") &&
                                 driver->waitUntilShown("next_btns", kScreenBoundMs) && tap("next_btns") &&
                                 driver->waitUntilShown(levelButton, kScreenBoundMs);
            if (!reached) {
                error = "the level select screen shows no button " + levelButton;
                return false;
            }
            launch_ = driver->record();
        }
    } catch (const ScriptError& e) {
        error = std::string("the way to the level select screen failed: ") + e.what();
        return false;
    }
    driver->clearRecord();
    return true;
}

void Explorer::writeSlot(const platform::StoreValue& slot) {
    const platform::PosixFiles files;
    const platform::StoreFolder folder(driver_->dataDir(), files);
    auto store = folder.open("torvi" + std::to_string(level_));
    store->clear();
    for (const auto& [key, value] : slot.items()) store->set(key, value);
    store->flush();
}

bool Explorer::enterLevel(const platform::StoreValue* slot, bool fromLevelSelect) {
    if (slot) {
        writeSlot(*slot);
    } else {
        writeSlot(platform::StoreValue::object());
    }
    if (fromLevelSelect) driver_->run("tap L" + std::to_string(level_));
    if (!driver_->waitUntilShown(slot ? "@level/LOADBTN" : "@level/Play_level", kScreenBoundMs)) return false;
    driver_->run(slot ? "tap @level/LOADBTN" : "tap @level/Play_level");
    driver_->settle();
    return readPlayState(driver_->session().game()).inPlay;
}

bool Explorer::loadNode(int node, bool fresh) {
    SolverNode& target = nodes_[static_cast<std::size_t>(node)];
    at_ = -1;
    std::string error;
    try {
        // The level's start page, where Load is: from play by home and the level select screen, from
        // the result page by its Again.
        bool startPage = false;
        bool levelSelect = false;
        if (!fresh && driver_) {
            if (readPlayState(driver_->session().game()).finished) {
                driver_->run(std::string("tap @level/") + engine::artnames::kAgainButton);
                startPage = true;
            } else {
                driver_->run(std::string("tap @level/") + engine::artnames::kHomeButton);
                driver_->run(std::string("tap @level/") + engine::artnames::kHomeDialog + "/" + engine::artnames::kHomeYes);
                levelSelect = driver_->session().game().mainTimeline()->currentLabel() == "a4";
            }
        }
        if (!startPage && !levelSelect) {
            ++counts_.freshRuns;
            if (!startFresh(driver_, error)) return false;
            levelSelect = true;
        }
        driver_->clearRecord();
        const platform::StoreValue slot = target.slot.value();
        if (!enterLevel(node == 0 ? nullptr : &slot, levelSelect)) return false;
    } catch (const ScriptError&) {
        return false;
    }
    const bool same = readStateWithActions(driver_->session().game()).key == target.state.key;
    if (node != 0) target.loads = same ? 1 : 0;
    if (!same) return false;
    ++counts_.loads;
    at_ = node;
    return true;
}

bool Explorer::replayFrom(int base, int node) {
    std::vector<int> path;
    for (int n = node; n != base && n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) path.push_back(n);
    if (path.empty()) return at_ == node;
    ++counts_.replays;
    at_ = -1;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if (perform(*driver_, actions_[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(*it)].parentAction)]) !=
            ActionOutcome::Done)
            return false;
    if (readStateWithActions(driver_->session().game()).key != nodes_[static_cast<std::size_t>(node)].state.key) return false;
    at_ = node;
    return true;
}

// A way of at most kWalkSteps known actions from the state the game is at: cheaper than a Load,
// which goes home and through two screens.
bool Explorer::walkTo(int node) {
    constexpr int kWalkSteps = 4;
    constexpr std::size_t kWalkLookedAt = 4000;
    std::unordered_map<int, SolverEdge> via{{at_, SolverEdge{}}};
    std::vector<std::pair<int, int>> queue{{at_, 0}};
    bool found = false;
    for (std::size_t next = 0; next < queue.size() && !found && via.size() < kWalkLookedAt; ++next) {
        const auto [from, steps] = queue[next];
        if (steps == kWalkSteps) continue;
        for (const SolverEdge& edge : nodes_[static_cast<std::size_t>(from)].edges) {
            if (!via.emplace(edge.to, SolverEdge{from, edge.action}).second) continue;
            if (edge.to == node) {
                found = true;
                break;
            }
            queue.emplace_back(edge.to, steps + 1);
        }
    }
    if (!found) return false;
    std::vector<int> steps;
    for (int n = node; n != at_; n = via[n].to) steps.push_back(via[n].action);
    at_ = -1;
    ++counts_.walks;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (perform(*driver_, actions_[static_cast<std::size_t>(*it)]) != ActionOutcome::Done) return false;
    if (readStateWithActions(driver_->session().game()).key != nodes_[static_cast<std::size_t>(node)].state.key) return false;
    at_ = node;
    return true;
}

bool Explorer::goTo(int node) {
    if (at_ == node) return true;
    if (at_ >= 0 && walkTo(node)) return true;
    for (int base = node; base >= 0; base = nodes_[static_cast<std::size_t>(base)].parent) {
        if (nodes_[static_cast<std::size_t>(base)].loads == 0) continue;
        if (!loadNode(base, false)) continue;
        if (replayFrom(base, node)) return true;
        break;
    }
    // The last resort: launch again, Play, and every action from the start.
    return loadNode(0, true) && replayFrom(0, node);
}

int Explorer::actionId(const PlayerAction& action) {
    std::string key = action.what();
    for (const std::string& press : action.presses) key += "|" + press;
    const auto [it, added] = actionIds_.emplace(std::move(key), static_cast<int>(actions_.size()));
    if (added) actions_.push_back(action);
    return it->second;
}

SolverNode Explorer::newNode(const PlayState& state) {
    byKeyHash_.emplace(std::hash<std::string>{}(state.key), static_cast<int>(nodes_.size()));
    SolverNode node;
    node.state = state;
    node.state.slot = platform::StoreValue();
    const auto [it, added] = progressNumbers_.emplace(progressKeyOf(state), static_cast<int>(progressStates_.size()));
    if (added) progressStates_.push_back({&it->first, static_cast<int>(nodes_.size())});
    node.progressState = it->second;
    const int first = progressStates_[static_cast<std::size_t>(node.progressState)].firstNode;
    node.slot = KeptSlot(state.slot, driver_->session().game().levelTables(),
                         added ? nullptr : &nodes_[static_cast<std::size_t>(first)].slot);
    return node;
}

int Explorer::nodeWithKey(const std::string& key, std::size_t hash) const {
    for (auto [it, end] = byKeyHash_.equal_range(hash); it != end; ++it)
        if (nodes_[static_cast<std::size_t>(it->second)].state.key == key) return it->second;
    return -1;
}

std::pair<int, bool> Explorer::record(const PlayState& state, int parent, int action) {
    int to = nodeWithKey(state.key, std::hash<std::string>{}(state.key));
    const bool added = to < 0;
    if (added) {
        to = static_cast<int>(nodes_.size());
        SolverNode node = newNode(state);
        node.parent = parent;
        node.parentAction = action;
        node.depth = nodes_[static_cast<std::size_t>(parent)].depth + 1;
        nodes_.push_back(std::move(node));
    }
    auto& edges = nodes_[static_cast<std::size_t>(parent)].edges;
    if (std::none_of(edges.begin(), edges.end(), [to](const SolverEdge& e) { return e.to == to; }))
        edges.push_back({to, action});
    return {to, added};
}

int Explorer::tryNextAction(int node, const ExploreLimits& limits) {
    const auto i = static_cast<std::size_t>(node);
    const int action = nodes_[i].offered[nodes_[i].tried++];
    driver_->clearRecord();
    ++counts_.actionsTried;
    const PlayerAction& played = actions_[static_cast<std::size_t>(action)];
    const ActionOutcome outcome = perform(*driver_, played);
    const PlayState state = readStateWithActions(driver_->session().game());
    const bool unchanged = state.key == nodes_[i].state.key;
    if (outcome == ActionOutcome::Refused) {
        at_ = unchanged && driver_->record().empty() ? node : -1;
        return -1;
    }
    if (outcome == ActionOutcome::NoRest) {
        findings_.push_back({node, "the game never comes to rest after: " + played.what()});
        at_ = -1;
        return -1;
    }
    if (unchanged) {
        at_ = node;
        return -1;
    }
    if (!state.inPlay && !state.finished) {
        findings_.push_back({node, played.what() + " leaves play: " + state.summary});
        at_ = -1;
        return -1;
    }
    const auto [to, added] = record(state, node, action);
    at_ = to;
    // An item taken as soon as it is in view: taking it never closes a way (it stays in the panel,
    // nothing else changes), so every order that takes it later reaches the states this one reaches;
    // the other actions of this state are left to the state after the pick-up.
    if (limits.takeItemsAtOnce && played.pickUp && onlyPickedUp(nodes_[i], state)) {
        nodes_[i].reduced = true;
        nodes_[i].tried = nodes_[i].offered.size();
    }
    return added ? to : -1;
}

bool Explorer::takeUp(int node) {
    SolverNode& n = nodes_[static_cast<std::size_t>(node)];
    if (n.state.finished) {
        n.expanded = true;
        return false;
    }
    if (n.takenUp) return true;
    if (!goTo(node)) {
        findings_.push_back({node, "the state does not come back, neither by Load nor by replaying its actions"});
        return false;
    }
    for (const PlayerAction& action : playerActions(driver_->session().game())) n.offered.push_back(actionId(action));
    n.takenUp = true;
    return true;
}

int Explorer::tryWayBack(int node, const ExploreLimits& limits) {
    SolverNode& n = nodes_[static_cast<std::size_t>(node)];
    if (at_ != node || n.state.finished || n.takenUp) return -1;
    const std::string came = actions_[static_cast<std::size_t>(n.parentAction)].what();
    const auto tap = [](const char* name) { return "tap @level/" + std::string(name); };
    const std::string right = tap(engine::artnames::kRightArrow), left = tap(engine::artnames::kLeftArrow);
    const std::string up = tap(engine::artnames::kUpArrow), down = tap(engine::artnames::kDownArrow);
    std::vector<std::string> back;
    if (came == right) back = {left};
    else if (came == left) back = {right};
    else if (came == up) back = {down};
    else back = {tap(engine::artnames::kCloseButton), down};
    if (!takeUp(node)) return -1;
    // Its way back first among its actions; the others follow in their order when its turn comes.
    // Where it has an item to take, that comes first still: taking it leaves its other actions to the
    // state after the pick-up (see tryNextAction), and a way back tried before would search the
    // states where the item is left lying, which that leaves out.
    auto& offered = nodes_[static_cast<std::size_t>(node)].offered;
    if (!offered.empty() && actions_[static_cast<std::size_t>(offered.front())].pickUp) return tryNextAction(node, limits);
    for (const std::string& name : back) {
        const auto it = std::find_if(offered.begin(), offered.end(),
                                     [&](int a) { return actions_[static_cast<std::size_t>(a)].what() == name; });
        if (it == offered.end()) continue;
        std::rotate(offered.begin(), it, it + 1);
        return tryNextAction(node, limits);
    }
    return -1;
}

bool Explorer::expand(int id, const ExploreLimits& limits) {
    auto node = [&](int n) -> SolverNode& { return nodes_[static_cast<std::size_t>(n)]; };
    auto finishedFirst = [&](int found) {
        return found >= 0 && node(found).state.finished && limits.stopAtFirstFinish;
    };
    node(id).taken = true;
    if (!takeUp(id)) return false;
    while (node(id).tried < node(id).offered.size()) {
        // Back at the node first; when it does not come back, it stays undecided: some of its
        // actions were never tried.
        if (at_ != id && !goTo(id)) {
            const SolverNode& n = node(id);
            findings_.push_back({id, "the state came back once but not again; its actions from " +
                                         actions_[static_cast<std::size_t>(n.offered[n.tried])].what() + " on were not tried"});
            node(id).offered = {};
            return false;
        }
        const int found = tryNextAction(id, limits);
        if (finishedFirst(found)) return true;
        if (found >= 0 && finishedFirst(tryWayBack(found, limits))) return true;
    }
    markExpanded(node(id));
    return false;
}

// A local search, most progress first, one action at a time: an action that makes progress is
// followed at once, the other actions of a state wait. A way to the result page usually goes on by
// the progress steps still open, and from two nearby states the same steps in the same order soon
// lead into one state, so that most of these searches end a few actions on, in a state an earlier
// one showed can finish.
bool Explorer::proveFrom(int start, const ExploreLimits& limits, std::vector<char>& finishes, std::size_t lastNode) {
    auto at = [&](int n) -> SolverNode& { return nodes_[static_cast<std::size_t>(n)]; };
    auto known = [&](int n) {
        const auto i = static_cast<std::size_t>(n);
        return (i < finishes.size() && finishes[i]) || nodes_[i].state.finished;
    };
    std::unordered_map<int, std::pair<int, int>> seen{{start, {-1, 0}}};  // node: the one before, steps
    std::priority_queue<std::tuple<int, int, int>> open;                  // progress, -steps, node
    auto markWay = [&](int end) {
        if (finishes.size() < nodes_.size()) finishes.resize(nodes_.size(), 0);
        for (int n = end; n >= 0; n = seen[n].first) finishes[static_cast<std::size_t>(n)] = 1;
        return true;
    };
    auto reached = [&](int from, int to) {
        if (!seen.emplace(to, std::pair{from, seen[from].second + 1}).second) return false;
        if (known(to)) return true;
        open.emplace(at(to).state.progress, -seen[to].second, to);
        return false;
    };
    open.emplace(at(start).state.progress, 0, start);
    while (!open.empty() && nodes_.size() <= lastNode) {
        const int id = std::get<2>(open.top());
        open.pop();
        if (known(id)) return markWay(id);
        // Where the actions tried so far lead is known; a state whose actions were all tried (or
        // whose pick-up stands for them) is searched.
        for (const SolverEdge& edge : at(id).edges)
            if (reached(id, edge.to)) return markWay(edge.to);
        SolverNode& n = at(id);
        if (n.expanded || !takeUp(id)) continue;
        if (n.tried >= n.offered.size()) {
            markExpanded(n);
            continue;
        }
        if (at_ != id && !goTo(id)) continue;
        const std::size_t edgesBefore = n.edges.size();
        tryNextAction(id, limits);
        SolverNode& after = at(id);
        if (after.tried >= after.offered.size()) {
            markExpanded(after);
        } else {
            open.emplace(after.state.progress, -seen[id].second, id);  // its next action later
        }
        for (std::size_t e = edgesBefore; e < after.edges.size(); ++e)
            if (reached(id, at(id).edges[e].to)) return markWay(at(id).edges[e].to);
    }
    return false;
}

void Explorer::proveSearched(const ExploreLimits& limits, std::size_t extraStates) {
    searched_ = nodes_.size();
    const std::size_t lastNode = searched_ + extraStates;
    std::vector<char> finishes;
    // The states known to reach the result page over the kept edges, worked out afresh now and then:
    // a way found from one state shows every state that leads to it can finish too.
    auto refresh = [&] {
        std::vector<bool> from(nodes_.size());
        for (std::size_t n = 0; n < nodes_.size(); ++n)
            from[n] = nodes_[n].state.finished || (n < finishes.size() && finishes[n]);
        const std::vector<bool> reach = reachingAny(nodes_, from);
        finishes.assign(reach.begin(), reach.end());
    };
    refresh();
    std::size_t sinceRefresh = 0;
    auto lastReport = std::chrono::steady_clock::now();
    // The states found last first: the deepest, whose ways show their ancestors can finish too.
    for (std::size_t n = searched_; n-- > 0;) {
        if (nodes_.size() > lastNode) break;
        if (finishes[n]) continue;
        if (++sinceRefresh == 64) {
            refresh();
            sinceRefresh = 0;
            if (finishes[n]) continue;
        }
        if (limits.progress && std::chrono::steady_clock::now() - lastReport > std::chrono::seconds(5)) {
            lastReport = std::chrono::steady_clock::now();
            *limits.progress << "  ... showing the states found can finish: at state " << n << ", "
                             << nodes_.size() - searched_ << " states more found" << std::endl;
        }
        proveFrom(static_cast<int>(n), limits, finishes, lastNode);
    }
}

bool Explorer::begin(std::string& error) {
    if (!startFresh(driver_, error)) return false;
    try {
        if (!enterLevel(nullptr, true)) {
            error = "level " + std::to_string(level_) + " cannot be played: its start page never leads into a room (" +
                    readPlayState(driver_->session().game()).summary + ")";
            return false;
        }
    } catch (const ScriptError& e) {
        error = "level " + std::to_string(level_) + " cannot be played: " + e.what();
        return false;
    }
    enter_ = driver_->record();
    SolverNode root = newNode(readStateWithActions(driver_->session().game()));
    root.loads = 1;
    nodes_.push_back(std::move(root));
    at_ = 0;
    return true;
}

bool Explorer::explore(const ExploreLimits& limits, std::string& error) {
    if (!begin(error)) return false;
    auto lastReport = std::chrono::steady_clock::now();
    auto report = [&](int node, const char* order) {
        const auto now = std::chrono::steady_clock::now();
        if (!limits.progress || now - lastReport < std::chrono::seconds(5)) return;
        lastReport = now;
        const SolverNode& n = nodes_[static_cast<std::size_t>(node)];
        *limits.progress << "  ... " << nodes_.size() << " states found, searching one of depth " << n.depth
                         << " and progress " << n.state.progress << order << ", " << counts_.actionsTried
                         << " actions, " << counts_.walks << " walks, " << counts_.loads << " loads" << std::endl;
    };
    auto node = [&](int id) -> SolverNode& { return nodes_[static_cast<std::size_t>(id)]; };

    // Breadth first, the states nearest the start first (the shortest ways are worked out afterwards
    // over the kept edges). Most progress first once the level proves too large for that, so that a
    // way to the result page is still found.
    bool bestFirst = false;
    std::size_t breadthNext = 0;
    std::priority_queue<std::tuple<int, int, int>> mostProgress;  // progress, -depth, -node
    std::size_t queued = 0;
    auto next = [&]() -> int {
        if (!bestFirst && nodes_.size() > limits.breadthFirstStates) {
            bestFirst = true;
            queued = breadthNext;
        }
        if (!bestFirst) return breadthNext < nodes_.size() ? static_cast<int>(breadthNext++) : -1;
        for (; queued < nodes_.size(); ++queued) {
            const SolverNode& n = nodes_[queued];
            if (!n.taken) mostProgress.emplace(n.state.progress, -n.depth, -static_cast<int>(queued));
        }
        while (!mostProgress.empty()) {
            const int id = -std::get<2>(mostProgress.top());
            mostProgress.pop();
            if (!node(id).taken) return id;
        }
        return -1;
    };
    for (int id = next(); id >= 0; id = next()) {
        if (nodes_.size() > limits.maxStates) return true;
        report(id, bestFirst ? " (most progress first)" : "");
        if (expand(id, limits)) return true;
    }
    complete_ = std::all_of(nodes_.begin(), nodes_.end(), [](const SolverNode& n) { return n.taken; });
    return true;
}

}  // namespace latchkey::app
