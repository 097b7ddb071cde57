// The shared level context: the handler, action and delay wiring every part uses.
#include "engine/level_context.h"

#include <optional>
#include <utility>

#include "engine/level.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

// Wraps the level's operations as callbacks that hold the level weakly, and tracks which progress
// may be saved. A callback that finds the level alive opens a HandlerRun before its operation, and
// the outermost one keeps the resting progress if no step is under way. An input lock or a pending
// delay marks a step; until it ends, progressToSave gives the resting copy with the clocks brought
// up to date.
LevelContext::LevelContext(LevelTables tables, ClipRef root, const platform::Services& services)
    : ProgressState(ProgressState::fresh(tables)),
      tables_(std::move(tables)),
      services_(services),
      root_(std::move(root)) {}

Level& LevelContext::level() { return static_cast<Level&>(*this); }

LevelContext::HandlerRun::HandlerRun(LevelContext& level) : level_(level) {
    if (level_.handlerDepth_++ == 0 && !level_.stepUnderWay()) level_.keepRest();
}

bool LevelContext::stepUnderWay() const { return !escaped_ && (lockedByLevel_ || pendingDelays(root_) > 0); }

void LevelContext::lockInput() {
    // Locked from outside any handler (the shell calling in): the progress now is the rest.
    if (handlerDepth_ == 0 && !stepUnderWay()) keepRest();
    // Set only after the check above: once the lock is on, a step counts as under way and the
    // resting progress would not be kept.
    lockedByLevel_ = true;
    shell().inputLock(true);
}

ProgressState LevelContext::progressToSave() const {
    if (!stepUnderWay()) return *this;
    ProgressState held = progressAtRest_;
    // The clocks run whatever the step.
    held.secondsLeft = secondsLeft;
    // With 70 points at rest and 84 now, the save holds 84 beside the flags as they were at rest.
    held.score = score;
    return held;
}

// Has to run before handlers are made, since each copies self_ at that moment; one made earlier
// would find no level and do nothing.
void LevelContext::link(std::weak_ptr<Level> self, ShellLink* shell, Parts parts) {
    if (!shell) {
        standaloneShell_ = std::make_unique<StandaloneShellLink>();
        shell = standaloneShell_.get();
    }
    shell_ = shell;
    self_ = std::move(self);
    parts_ = parts;
}

void LevelContext::playButtonSound() const { services_.sound.play("Button"); }

platform::ClipHandler LevelContext::clipHandler(std::function<void(Level&, const ClipRef&)> operation) const {
    return [weak = self_, operation = std::move(operation), pin = identity_](const platform::ClipEventInfo& e) {
        // The locked pointer keeps the level alive until the operation returns, even if the shell
        // drops it meanwhile.
        if (auto self = weak.lock()) {
            HandlerRun run(*self);
            operation(*self, e.currentTarget);
        }
    };
}

platform::ClipHandler LevelContext::targetHandler(std::function<void(Level&, const ClipRef&)> operation) const {
    return [weak = self_, operation = std::move(operation), pin = identity_](const platform::ClipEventInfo& e) {
        if (auto self = weak.lock()) {
            HandlerRun run(*self);
            operation(*self, e.target);
        }
    };
}

std::function<void()> LevelContext::action(LevelTask task) const {
    return [weak = self_, task = std::move(task)] {
        if (auto self = weak.lock()) {
            HandlerRun run(*self);
            task(*self);
        }
    };
}

void LevelContext::attachClick(const ClipRef& clip, const char* name, LevelTask task) const {
    clip->addListener(ClipEvent::Click, key(name),
                      clipHandler([task = std::move(task)](Level& level, const ClipRef&) { task(level); }));
}

void LevelContext::detachClick(const ClipRef& clip, const char* name) const {
    clip->removeListener(ClipEvent::Click, key(name));
}

int pendingDelays(const platform::ClipRef& levelRoot) {
    return levelRoot ? levelRoot->attached<PendingDelays>().count : 0;
}

void LevelContext::delay(platform::TimeMs ms, const ClipRef& clip, LevelTask task) const {
    // Noted now, because a null clip at the time of firing could otherwise mean either a clip that
    // has gone or a delay that never had one.
    const bool tied = static_cast<bool>(clip);
    if (root_) ++root_->attached<PendingDelays>().count;
    services_.loop.after(ms, [weak = self_, root = root_, clip, tied, task = std::move(task)] {
        auto self = weak.lock();
        // Still counted while it starts: what it runs belongs to the step under way.
        std::optional<HandlerRun> run;
        // Opened before the count drops: with the last delay the count is still 1, so the
        // half-done step is not kept as the resting progress.
        if (self) run.emplace(*self);
        // Counted down even when the task will not run, or the step would never end.
        if (root) --root->attached<PendingDelays>().count;
        // A delay whose clip has gone (the close-up closed, the room left) does nothing.
        if (!self || (tied && !clip)) return;
        task(*self);
    });
}

}  // namespace latchkey::engine
