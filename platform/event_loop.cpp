// The virtual clock: a queue of tasks by due time and scheduling order, and the frame tick that
// reschedules itself.
#include "platform/event_loop.h"

#include <algorithm>

namespace latchkey::platform {

namespace {
TimeMs tickTime(std::uint64_t k) { return static_cast<TimeMs>((k * 1000) / EventLoop::kFramesPerSecond); }
}  // namespace

EventLoop::EventLoop() { scheduleTick(); }

EventLoop::TaskId EventLoop::after(TimeMs delay, std::function<void()> task) {
    const Key key{now_ + std::max<TimeMs>(delay, 0), ++seq_};
    const TaskId id = ++lastId_;
    queue_.emplace(key, std::make_pair(id, std::move(task)));
    byId_.emplace(id, key);
    return id;
}

void EventLoop::cancel(TaskId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    queue_.erase(it->second);
    byId_.erase(it);
}

bool EventLoop::scheduled(TaskId id) const { return byId_.count(id) != 0; }

void EventLoop::scheduleTick() {
    tickTask_ = after(tickTime(ticks_ + 1) - now_, [this] { runTick(); });
}

void EventLoop::runTick() {
    ++ticks_;
    // The next tick is queued first, so that a task scheduled by this tick for the same moment runs after it.
    scheduleTick();
    if (frameHandler_) frameHandler_();
}

TimeMs EventLoop::nextTickTime() const { return tickTime(ticks_ + 1); }

std::optional<TimeMs> EventLoop::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.due;
}

void EventLoop::advanceTo(TimeMs time) {
    while (!queue_.empty() && queue_.begin()->first.due <= time) {
        auto it = queue_.begin();
        now_ = std::max(now_, it->first.due);
        auto task = std::move(it->second.second);
        byId_.erase(it->second.first);
        queue_.erase(it);
        task();
    }
    now_ = std::max(now_, time);
}

void EventLoop::advanceTicks(int count) {
    for (int i = 0; i < count; ++i) advanceTo(nextTickTime());
}

RepeatingTimer::RepeatingTimer(EventLoop& loop, TimeMs period, std::function<void()> onTick)
    : loop_(loop), period_(std::max<TimeMs>(period, 1)), onTick_(std::move(onTick)) {}

RepeatingTimer::~RepeatingTimer() { stop(); }

void RepeatingTimer::start() {
    if (running()) return;
    arm();
}

void RepeatingTimer::stop() {
    if (task_ != 0) loop_.cancel(task_);
    task_ = 0;
}

void RepeatingTimer::arm() {
    task_ = loop_.after(period_, [this] {
        task_ = 0;
        ++fired_;
        // Re-armed before the handler runs, so a handler that stops the timer stops it for good.
        arm();
        auto handler = onTick_;  // the handler may destroy this timer
        if (handler) handler();
    });
}

}  // namespace latchkey::platform
