// One headless run of the game that the solver plays: a session on its own scratch data folder, given
// player's inputs and clock steps exactly as a scenario file gives them, with each one's scenario line
// kept so that the run can be written out and replayed as a scenario file.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/input/player_input.h"
#include "app/scenario/context.h"
#include "app/session.h"

namespace latchkey::app {

// Steps of 100 ms, three frame ticks each: every wait the solver writes keeps the clock on the same
// phase of the frame ticks, so that a state restored by Load or by replay meets its ticks as before.
inline constexpr int kSettleStepMs = 100;
// The game is at rest once nothing is pending: no input lock, no tween, no clip playing, none of the
// level's delays left to run, and the screen as it was a step before (a frame's actions run at the
// next tick and may start something). Two steps at least, so that what a tap queues has run.
inline constexpr int kRestMinMs = 200;
// Where a clip keeps playing on a screen at rest (an animation that loops), the game counts as at
// rest after this long with nothing on screen changing: longer than the longest delay the engine
// schedules after an action (the play-and-return of a drop, one second).
inline constexpr int kQuietMs = 1200;
// An action after which the game has not come to rest in this long is a finding of its own.
inline constexpr int kRestBoundMs = 30000;

class GameDriver {
public:
    // A fresh session started at virtual time 0; null, with the reason, when it cannot be made.
    static std::unique_ptr<GameDriver> start(const Options& options, std::string& error);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Runs one scenario line; a ScriptError when it cannot be run, false when it was an expect that
    // did not hold. The line is kept in the record.
    bool run(const std::string& line);
    // Gives a player's input to the game as its scenario line would, and keeps the line in the record:
    // a ScriptError when it cannot be given (see giveInput) or once the app has exited.
    void give(const PlayerInput& input);
    // Steps the clock as `tick` does (no count) or `tick N`, kept as that line.
    void tick(std::optional<int> count = std::nullopt);
    // Advances the clock in steps until the game is at rest (see kRestMinMs and kQuietMs) and keeps one
    // `wait` line for the time it took. False when it did not come to rest within kRestBoundMs.
    bool settle();
    // Advances in steps until the game takes input (no lock, no tween running), kept as one `wait`;
    // false when it does not within kRestBoundMs.
    bool waitForInput();
    // Advances in steps until a tap on the clip at `path` reaches it (kept as one `wait`); false after
    // `boundMs`.
    bool waitUntilShown(const std::string& path, int boundMs);

    ScenarioContext& context() { return *context_; }
    Session& session() { return *session_; }
    const std::vector<std::string>& record() const { return record_; }
    void clearRecord() { record_.clear(); }
    const std::filesystem::path& dataDir() const { return folder_->path(); }

private:
    GameDriver() = default;
    // What changes while anything moves: the screen's shape as the state key sees it, plus the lock,
    // the tweens, how many clips play and how many of the level's delays are pending.
    std::string motionPrint(int& playing, int& delays);
    // A ScriptError "<command>: the app has exited" once it has, as the scenario's commands refuse.
    void refuseOnceExited(std::string_view command) const;

    std::unique_ptr<TemporaryFolder> folder_;
    HeadlessServices services_;
    std::unique_ptr<Session> session_;
    std::ostringstream out_;
    std::unique_ptr<ScenarioContext> context_;
    std::vector<std::string> record_;
};

}  // namespace latchkey::app
