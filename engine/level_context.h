// What the parts of a level share: the progress state, the level's tables, the services, the link to
// the shell, the level root, and the helpers that wire handlers and delays so that they reach the
// level only while it lives. Each part (rooms, panel, drag, window, HUD, script runner) holds this
// context and reaches the others through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tables/level_tables.h"
#include "engine/progress/progress_state.h"
#include "engine/shell_link.h"
#include "platform/clip.h"
#include "platform/event_loop.h"
#include "platform/services.h"

namespace latchkey::engine {

class Level;
class Rooms;
class Panel;
class ItemDrag;
class InspectionWindow;
class Hud;
class ScriptRunner;

// How many of a level's delays are still to run, kept on the level's root clip: a program that drives
// the game from outside (the solver) knows by it that nothing more happens before the next input.
struct PendingDelays {
    int count = 0;
};
int pendingDelays(const platform::ClipRef& levelRoot);

class LevelContext : public ProgressState {
public:
    using ClipRef = platform::ClipRef;
    // An operation of the level run by a handler, a timer or a delay, given the level while it lives.
    using LevelTask = std::function<void(Level&)>;

    LevelContext(LevelTables tables, ClipRef root, const platform::Services& services);
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    const LevelTables& tables() const { return tables_; }
    int levelNumber() const { return tables_.levelNumber; }
    const platform::Services& services() const { return services_; }
    const ClipRef& root() const { return root_; }  // the level's root clip
    ShellLink& shell() const { return *shell_; }

    // The whole level object, for what a part hands on (widgets, hooks) or asks of it (save, reset).
    Level& level();
    // The level object held for the rest of a handler that may make the shell drop it.
    std::shared_ptr<Level> keepAlive() const { return self_.lock(); }

    Rooms& rooms() const { return *parts_.rooms; }
    Panel& panel() const { return *parts_.panel; }
    ItemDrag& drag() const { return *parts_.drag; }
    InspectionWindow& window() const { return *parts_.window; }
    Hud& hud() const { return *parts_.hud; }
    ScriptRunner& scripts() const { return *parts_.scripts; }

    void lockInput();
    void unlockInput() {
        lockedByLevel_ = false;
        shell().inputLock(false);
    }
    // A step of play runs on over time (a puzzle's success delay, an animation under the lock, a
    // close-up that zooms out by itself after a pause): it is under way while the level holds the
    // input lock or has delays left to run. The level has been escaped: its end runs on by itself and
    // its progress is final, whatever is pending.
    bool stepUnderWay() const;
    void stepsEnded() { escaped_ = true; }
    // The progress a save holds: while a step is under way, the progress as it stood before the step
    // (with the clocks as they are now), so that no save holds half a step; else the progress now.
    ProgressState progressToSave() const;
    void playButtonSound() const;

    // Handlers are known by this level's identity, which every handler holds, so that a later level
    // object can never take the identity of an earlier one whose handlers are still attached to a
    // clip that outlived it.
    platform::HandlerKey key(const char* name) const { return {identity_.get(), name}; }
    platform::HandlerKey key(std::string name) const { return {identity_.get(), std::move(name)}; }
    // A handler given the level and the clip it is attached on (puzzle widgets wire their parts with it).
    platform::ClipHandler clipHandler(std::function<void(Level&, const ClipRef&)> operation) const;
    // The same, given the clip the event is aimed at (the pressed one, for a listener on an ancestor).
    platform::ClipHandler targetHandler(std::function<void(Level&, const ClipRef&)> operation) const;
    // An action run with the level while it lives.
    std::function<void()> action(LevelTask task) const;
    void attachClick(const ClipRef& clip, const char* name, LevelTask task) const;
    void detachClick(const ClipRef& clip, const char* name) const;
    // Runs `task` after `ms`, while this level lives and, when one is given, while `clip` lives.
    void delay(platform::TimeMs ms, const ClipRef& clip, LevelTask task) const;

protected:
    // Play starts again from a state of rest: a reset, a Load.
    void forgetStep() {
        lockedByLevel_ = false;
        escaped_ = false;
    }

    struct Parts {
        Rooms* rooms = nullptr;
        Panel* panel = nullptr;
        ItemDrag* drag = nullptr;
        InspectionWindow* window = nullptr;
        Hud* hud = nullptr;
        ScriptRunner* scripts = nullptr;
    };
    // The level object links itself and its parts once it is shared and built.
    void link(std::weak_ptr<Level> self, ShellLink* shell, Parts parts);

private:
    // Around every handler, delay and action the level runs: the outermost one that starts with no
    // step under way keeps the progress as it stands, the rest before whatever it may start.
    class HandlerRun {
    public:
        explicit HandlerRun(LevelContext& level);
        ~HandlerRun() { --level_.handlerDepth_; }
        HandlerRun(const HandlerRun&) = delete;
        HandlerRun& operator=(const HandlerRun&) = delete;

    private:
        LevelContext& level_;
    };
    void keepRest() { progressAtRest_ = static_cast<const ProgressState&>(*this); }

    LevelTables tables_;
    platform::Services services_;
    ShellLink* shell_ = nullptr;
    std::unique_ptr<ShellLink> standaloneShell_;  // stands in when no shell hosts the level
    std::weak_ptr<Level> self_;
    Parts parts_;
    ClipRef root_;
    std::shared_ptr<const char> identity_ = std::make_shared<const char>('L');
    bool lockedByLevel_ = false;
    bool escaped_ = false;
    int handlerDepth_ = 0;
    ProgressState progressAtRest_;  // the progress before the step under way
};

}  // namespace latchkey::engine
