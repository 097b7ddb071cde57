// The monkey's events: seeded random input of every kind the game takes (taps on armed and unarmed
// clips and on empty stage, strokes, drags from the panel, keys, focus, the network, ad fills and
// closes, waits from a tick to minutes), each given through the solver's game driver, which keeps the
// scenario lines of what it was given, so that every event can be written into a scenario file and
// replayed as it was played.
// The choice leans toward what a player would try: most taps go to clips that a hit test shows are
// armed, items are dragged onto the drop areas in view and a puzzle in view is tried with its answer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/solver/actions.h"
#include "app/solver/driver.h"

namespace latchkey::app {

struct MonkeyEvent {
    std::string kind;                // a word for what it was ("tap armed", "wait", ...)
    std::vector<std::string> lines;  // the scenario lines that gave it, waits included
};

// A small random generator of its own, so that a seed plays the same on every machine and library.
class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in [0, n); 0 when n is 0.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : next() % n; }
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1))); }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

private:
    std::uint64_t state_;
};

class RandomPlayer {
public:
    // `level`: the level the monkey plays, which it goes back to from the level select.
    RandomPlayer(std::uint64_t seed, std::optional<int> level) : random_(seed), level_(level) {}
    // Chooses an event from what the game shows now and gives it through the driver. A ScriptError
    // from the driver is the event's own fault (an input that cannot be given as chosen).
    MonkeyEvent play(GameDriver& driver);

private:
    MonkeyEvent wait();
    // Of the solver's actions on this screen, one of those tried least often here so far.
    const PlayerAction& leastTried(const Game& game, const std::vector<const PlayerAction*>& actions);
    MonkeyRandom random_;
    std::optional<int> level_;
    std::map<std::string, int> tried_;  // by the screen (as the solver's state sees it) and the action
};

}  // namespace latchkey::app
