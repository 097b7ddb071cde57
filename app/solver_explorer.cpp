// The breadth-first search over a level's states and the restoring of states in the running game.
#include "app/solver_explorer.h"

#include <chrono>
#include <queue>
#include <tuple>
#include <ostream>

#include "app/scenario_error.h"
#include "platform/host/posix_files.h"
#include "platform/store.h"

namespace latchkey::app {
namespace {

constexpr int kScreenBoundMs = 20000;

// A pick-up and nothing else: the screen and every progress field but the items held are as before.
bool onlyPickedUp(const PlayState& before, const PlayState& after) {
    if (before.screen != after.screen) return false;
    for (const auto& [key, value] : before.slot.items()) {
        if (key == "OBJECTTAKE_ARR" || key == "GME_ARRAY" || key == "SameCount" || key == "TIMECNT" || key == "Score")
            continue;
        if (after.slot.value(key, platform::StoreValue()) != value) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> Explorer::scenarioTo(int node) const {
    std::vector<int> path;
    for (int n = node; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent) path.push_back(n);
    std::vector<std::string> lines = launch_;
    lines.insert(lines.end(), enter_.begin(), enter_.end());
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const SolverNode& step = nodes_[static_cast<std::size_t>(*it)];
        // A tap says what it does in its own line; the other actions get theirs as a comment.
        if (step.lines.empty() || step.lines.front() != step.reachedBy) lines.push_back("# " + step.reachedBy);
        lines.insert(lines.end(), step.lines.begin(), step.lines.end());
    }
    return lines;
}

bool Explorer::startFresh(std::string& error) {
    at_ = -1;
    driver_.reset();
    driver_ = GameDriver::start(options_, error);
    if (!driver_) {
        broken_ = true;
        return false;
    }
    try {
        if (!launch_.empty()) {
            for (const std::string& line : launch_) driver_->run(line);
        } else {
            const std::string levelButton = "L" + std::to_string(level_);
            const bool reached = driver_->waitUntilShown("play_btn", kScreenBoundMs) && driver_->run("tap play_btn") &&
                                 driver_->waitUntilShown("next_btns", kScreenBoundMs) &&
                                 driver_->run("tap next_btns") &&
                                 driver_->waitUntilShown(levelButton, kScreenBoundMs);
            if (!reached) {
                error = "the level select screen shows no button " + levelButton;
                return false;
            }
            launch_ = driver_->record();
        }
    } catch (const ScriptError& e) {
        error = std::string("the way to the level select screen failed: ") + e.what();
        return false;
    }
    driver_->clearRecord();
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

bool Explorer::enterLevel(const platform::StoreValue* slot) {
    if (slot) {
        writeSlot(*slot);
    } else {
        writeSlot(platform::StoreValue::object());
    }
    driver_->run("tap L" + std::to_string(level_));
    if (!driver_->waitUntilShown("@level/Play_level", kScreenBoundMs)) return false;
    driver_->run(slot ? "tap @level/LOADBTN" : "tap @level/Play_level");
    driver_->settle();
    return readPlayState(driver_->session().game()).inPlay;
}

bool Explorer::loadNode(int node, bool fresh) {
    SolverNode& target = nodes_[static_cast<std::size_t>(node)];
    at_ = -1;
    std::string error;
    try {
        bool home = !fresh && driver_;
        if (home) {
            driver_->run("tap @level/HOME_BTN");
            driver_->run("tap @level/HomeMc/hmeYesBtn");
            home = driver_->session().game().mainTimeline()->currentLabel() == "a4";
        }
        if (!home) {
            ++counts_.freshRuns;
            if (!startFresh(error)) return false;
        }
        driver_->clearRecord();
        if (!enterLevel(node == 0 ? nullptr : &target.state.slot)) return false;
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
    try {
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            for (const std::string& line : nodes_[static_cast<std::size_t>(*it)].lines) driver_->run(line);
    } catch (const ScriptError&) {
        return false;
    }
    if (readStateWithActions(driver_->session().game()).key != nodes_[static_cast<std::size_t>(node)].state.key) return false;
    at_ = node;
    return true;
}

bool Explorer::goTo(int node) {
    if (at_ == node) return true;
    for (int base = node; base >= 0; base = nodes_[static_cast<std::size_t>(base)].parent) {
        if (nodes_[static_cast<std::size_t>(base)].loads == 0) continue;
        if (!loadNode(base, false)) continue;
        if (replayFrom(base, node)) return true;
        break;
    }
    // The last resort: launch again, Play, and every action from the start.
    return loadNode(0, true) && replayFrom(0, node);
}

int Explorer::record(const PlayState& state, int parent, const PlayerAction& action, std::vector<std::string> lines) {
    auto [it, added] = byKey_.emplace(state.key, static_cast<int>(nodes_.size()));
    if (added) {
        SolverNode node;
        node.state = state;
        node.parent = parent;
        node.reachedBy = action.what();
        node.lines = std::move(lines);
        node.depth = nodes_[static_cast<std::size_t>(parent)].depth + 1;
        nodes_.push_back(std::move(node));
    }
    auto& successors = nodes_[static_cast<std::size_t>(parent)].successors;
    if (std::find(successors.begin(), successors.end(), it->second) == successors.end()) successors.push_back(it->second);
    return it->second;
}

bool Explorer::explore(const ExploreLimits& limits, std::string& error) {
    if (!startFresh(error)) return false;
    try {
        if (!enterLevel(nullptr)) {
            error = "level " + std::to_string(level_) + " cannot be played: its start page never leads into a room (" +
                    readPlayState(driver_->session().game()).summary + ")";
            return false;
        }
    } catch (const ScriptError& e) {
        error = "level " + std::to_string(level_) + " cannot be played: " + e.what();
        return false;
    }
    enter_ = driver_->record();
    SolverNode root;
    root.state = readStateWithActions(driver_->session().game());
    root.loads = 1;
    byKey_.emplace(root.state.key, 0);
    nodes_.push_back(std::move(root));
    at_ = 0;

    auto lastReport = std::chrono::steady_clock::now();
    // Breadth first: the first path found to a state is a shortest one. Most progress first once the
    // level proves too large for that, so that a way to the result page is still found.
    std::size_t breadthNext = 0;
    std::priority_queue<std::tuple<int, int, int>> mostProgress;  // progress, -depth, -node
    std::size_t queued = 0;
    auto next = [&]() -> int {
        if (!bestFirst_ && nodes_.size() > limits.breadthFirstStates) {
            bestFirst_ = true;
            queued = breadthNext;
        }
        if (!bestFirst_) return breadthNext < nodes_.size() ? static_cast<int>(breadthNext++) : -1;
        for (; queued < nodes_.size(); ++queued) {
            const SolverNode& n = nodes_[queued];
            if (!n.taken) mostProgress.emplace(n.state.progress, -n.depth, -static_cast<int>(queued));
        }
        while (!mostProgress.empty()) {
            const int id = -std::get<2>(mostProgress.top());
            mostProgress.pop();
            if (!nodes_[static_cast<std::size_t>(id)].taken) return id;
        }
        return -1;
    };
    for (int node = next(); node >= 0; node = next()) {
        const auto i = static_cast<std::size_t>(node);
        nodes_[i].taken = true;
        const auto now = std::chrono::steady_clock::now();
        if (nodes_.size() > limits.maxStates) return true;
        if (limits.progress && now - lastReport > std::chrono::seconds(5)) {
            lastReport = now;
            *limits.progress << "  ... " << nodes_.size() << " states found, searching one of depth " << nodes_[i].depth
                             << " and progress " << nodes_[i].state.progress << (bestFirst_ ? " (most progress first)" : "")
                             << ", " << counts_.actionsTried << " actions, " << counts_.loads << " loads" << std::endl;
        }
        if (nodes_[i].state.finished) {
            nodes_[i].expanded = true;
            continue;
        }
        if (!goTo(node)) {
            findings_.push_back({node, "the state does not come back, neither by Load nor by replaying its actions"});
            continue;
        }
        const std::vector<PlayerAction> actions = playerActions(driver_->session().game());
        bool allTried = true;
        for (const PlayerAction& action : actions) {
            if (at_ != node && !goTo(node)) {
                // Some of its actions were never tried: the state stays undecided.
                findings_.push_back({node, "the state came back once but not again; its actions from " + action.what() +
                                               " on were not tried"});
                allTried = false;
                break;
            }
            driver_->clearRecord();
            ++counts_.actionsTried;
            const ActionOutcome outcome = perform(*driver_, action);
            const PlayState state = readStateWithActions(driver_->session().game());
            const bool unchanged = state.key == nodes_[i].state.key;
            if (outcome == ActionOutcome::Refused) {
                at_ = unchanged && driver_->record().empty() ? node : -1;
                continue;
            }
            if (outcome == ActionOutcome::NoRest) {
                findings_.push_back({node, "the game never comes to rest after: " + action.what()});
                at_ = -1;
                continue;
            }
            if (unchanged) {
                at_ = node;
                continue;
            }
            if (!state.inPlay && !state.finished) {
                findings_.push_back({node, action.what() + " leaves play: " + state.summary});
                at_ = -1;
                continue;
            }
            at_ = record(state, node, action, driver_->record());
            // An item taken as soon as it is in view: taking it never closes a way (it stays in the
            // panel, nothing else changes), so every order that takes it later reaches the states this
            // one reaches; the other actions of this state are left to the state after the pick-up.
            if (limits.takeItemsAtOnce && action.pickUp && onlyPickedUp(nodes_[i].state, state)) {
                nodes_[i].reduced = true;
                break;
            }
            if (state.finished && limits.stopAtFirstFinish) return true;
        }
        nodes_[i].expanded = allTried;
    }
    complete_ = std::all_of(nodes_.begin(), nodes_.end(), [](const SolverNode& n) { return n.taken; });
    return true;
}

}  // namespace latchkey::app
