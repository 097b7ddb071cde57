// Replaying the monkey's events on a fresh run of the game, and shrinking a run that breaks an
// invariant to the fewest events that still break it (delta debugging over whole events).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/monkey/checks.h"
#include "app/monkey/events.h"
#include "app/options.h"

namespace latchkey::app {

// Gets a fresh game to where the monkey starts: at launch, or with `level` in its first room (through
// the level select and the start page's Play, closing the ads that come). False when it cannot.
bool enterLevel(GameDriver& driver, const std::optional<int>& level);

// Gets a fresh game partway through a scenario: its first `count` lines, as a scenario run plays them
// (a screenshot is not taken). False, with the line and why, when one of them fails or its expect
// does not hold: the monkey is given a scenario that replays.
bool playScenarioStart(GameDriver& driver, const std::vector<std::string>& lines, std::size_t count,
                       std::string& error);

struct ReplayOutcome {
    bool played = false;                // the lines ran (no script error) on a game that started
    std::size_t brokenAt = 0;           // with `found`: the event after which the break was seen
    std::optional<InvariantBreak> found;
};

// Runs `entry`, then the events one by one with the checks after each, on a fresh game; stops at the
// first break.
ReplayOutcome replayEvents(const Options& options, const std::vector<std::string>& entry,
                           const std::vector<MonkeyEvent>& events);

struct ShrinkResult {
    std::vector<MonkeyEvent> events;  // the fewest found that still break `invariant`, the break last
    InvariantBreak found;             // the break as the shrunk events give it
    int replays = 0;
};

// Delta debugging: drops ever smaller parts of the events while the rest still breaks the same
// invariant, within `maxReplays` replays.
ShrinkResult shrinkEvents(const Options& options, const std::vector<std::string>& entry,
                          std::vector<MonkeyEvent> events, const InvariantBreak& found, int maxReplays);

}  // namespace latchkey::app
