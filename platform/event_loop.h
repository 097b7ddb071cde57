// The one clock everything runs on: frame ticks at 30 per second, one-shot delays and repeating
// timers, all on a virtual clock in milliseconds. The desktop program feeds it from the wall clock,
// the headless runner from the scenario; nothing in the game reads the wall clock itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace latchkey::platform {

using TimeMs = std::int64_t;

class EventLoop {
public:
    using TaskId = std::uint64_t;
    static constexpr int kFramesPerSecond = 30;

    EventLoop();

    TimeMs now() const { return now_; }

    // Runs `task` once, `delay` ms from now (a delay below 0 counts as 0). Tasks due at the same time
    // run in the order they were scheduled.
    TaskId after(TimeMs delay, std::function<void()> task);
    void cancel(TaskId id);
    bool scheduled(TaskId id) const;

    // What runs at each frame tick. Ticks fall at (k * 1000) / 30 ms, k = 1, 2, ...
    void setFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }
    TimeMs nextTickTime() const;
    std::uint64_t ticksRun() const { return ticks_; }

    // Runs, in time order, everything due up to and including `time`, then sets the clock to it.
    void advanceTo(TimeMs time);
    void advanceBy(TimeMs ms) { advanceTo(now_ + ms); }
    void advanceTicks(int count);
    std::optional<TimeMs> nextDue() const;

private:
    struct Key {
        TimeMs due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    void scheduleTick();
    void runTick();

    TimeMs now_ = 0;
    std::uint64_t seq_ = 0;
    std::uint64_t ticks_ = 0;
    std::map<Key, std::pair<TaskId, std::function<void()>>> queue_;
    std::map<TaskId, Key> byId_;
    TaskId lastId_ = 0;
    TaskId tickTask_ = 0;
    std::function<void()> frameHandler_;
};

// A timer that fires every `period` ms while running. Stopping and starting again begins a fresh
// period; destroying it cancels it.
class RepeatingTimer {
public:
    RepeatingTimer(EventLoop& loop, TimeMs period, std::function<void()> onTick);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void start();
    void stop();
    bool running() const { return task_ != 0; }
    TimeMs period() const { return period_; }
    int firedCount() const { return fired_; }

private:
    void arm();

    EventLoop& loop_;
    TimeMs period_;
    std::function<void()> onTick_;
    EventLoop::TaskId task_ = 0;
    int fired_ = 0;
};

}  // namespace latchkey::platform
