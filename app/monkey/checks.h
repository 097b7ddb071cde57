// What the monkey checks after every event, from outside the game as a player or a tester sees it,
// and how deep the play has got.
//
// - a flag of HIT_ID_ARR never goes from 1 to 0 within a play (a play ends when the level leaves
//   its rooms: the start page, the result page, the level select);
// - the panel holds only items of which a piece was taken, none twice;
// - the input lock is off once every animation, tween and delay has ended: held for longer than any
//   of them lasts while the app is in front and no ad covers it, it is a lock that never ends;
// - the game clock runs while nothing pauses it: a wait of two seconds and more in a room, with the
//   app in front, the network up, no ad, no dialog and no level end, moves the countdown or the score;
// - `popUp` (no connection) is not shown while the network is up;
// - the exit dialog is either shown at (0, 0) or put away at (0, −800);
// - a save (the app losing focus in a room) writes the slot that the level's fields hold.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/solver/driver.h"

namespace latchkey::app {

struct InvariantBreak {
    std::string invariant;  // which check: "flag cleared", "panel", "lock", "clock", "popUp", "exit dialog", "slot"
    std::string detail;     // what was found, for a person
    // An `expect` line that fails while the fault is there (empty when no query can say it).
    std::string expectLine;
};

// How deep the play got in one level.
struct LevelDepth {
    int mostFlags = 0;                // the most flags set at once
    int flagCount = 0;                // of how many
    std::set<std::string> rooms;      // the level root's room labels seen
    std::set<int> closeUps;           // hotspots whose close-up was open
    bool resultPage = false;          // its result page was shown
};

class InvariantWatch {
public:
    // Checks the game as the event has left it; the first break found, if any.
    std::optional<InvariantBreak> afterEvent(GameDriver& driver, const std::string& eventKind);
    // A new run of the game starts: nothing seen before carries over.
    void restart();
    const std::map<std::string, LevelDepth>& depth() const { return depth_; }

private:
    std::optional<InvariantBreak> checkFlags(GameDriver& driver);
    std::optional<InvariantBreak> checkLock(GameDriver& driver);
    std::optional<InvariantBreak> checkClock(GameDriver& driver, const std::string& eventKind);
    void noteDepth(GameDriver& driver);

    std::vector<int> flags_;               // the play's flags at the last event; empty between plays
    std::string flagsLevel_;
    std::optional<long long> lockedSince_;  // virtual time since which the lock has been held unexplained
    // The clock at the last event, when nothing paused it then.
    struct ClockSeen {
        long long at = 0;
        std::string level;
        std::string clock;
    };
    std::optional<ClockSeen> clock_;
    std::map<std::string, LevelDepth> depth_;
};

}  // namespace latchkey::app
