// The virtual clock: frame ticks at 30 per second, delays and timers in time and scheduling order.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/event_loop.h"

namespace latchkey::platform {
namespace {

// Checks an event loop whose clock moves only when a test advances it, so times can be compared
// exactly without waiting. Callbacks note the loop's time, a letter or a count in a local
// variable, and the test compares that record after advancing. Frame ticks, delayed tasks and
// repeating timers share the one clock; work due at the same moment runs in the order it was
// scheduled.
TEST(EventLoop, TicksFallThirtyTimesASecond) {
    EventLoop loop;
    std::vector<TimeMs> at;
    loop.setFrameHandler([&] { at.push_back(loop.now()); });
    loop.advanceBy(1000);
    ASSERT_EQ(at.size(), 30u);
    // Tick n falls at n * 1000 / 30 with the fraction dropped: 33, 66, 100. Adding 33 each time
    // would drift and put the thirtieth tick at 990.
    EXPECT_EQ(at.front(), 33);
    EXPECT_EQ(at[1], 66);
    EXPECT_EQ(at[2], 100);
    EXPECT_EQ(at.back(), 1000);
    EXPECT_EQ(loop.now(), 1000);
}

TEST(EventLoop, NothingRunsUntilTheClockIsAdvanced) {
    EventLoop loop;
    int runs = 0;
    loop.setFrameHandler([&] { ++runs; });
    loop.after(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    loop.advanceBy(0);
    // Only the zero delay is due; the first frame tick is still 33 ms away.
    EXPECT_EQ(runs, 1);
}

TEST(EventLoop, TasksRunInTimeOrderThenSchedulingOrder) {
    EventLoop loop;
    std::string order;
    loop.after(50, [&] { order += "b"; });
    loop.after(20, [&] { order += "a"; });
    loop.after(50, [&] { order += "c"; });
    loop.after(49, [&] { order += "x"; });
    loop.advanceBy(49);
    // The end of an advance is included, so the task due at 49 runs while the two due at 50 wait.
    EXPECT_EQ(order, "ax");
    loop.advanceBy(1);
    EXPECT_EQ(order, "axbc");
}

TEST(EventLoop, TaskScheduledWhileRunningForNowRunsInTheSameAdvance) {
    EventLoop loop;
    std::vector<TimeMs> at;
    loop.after(10, [&] {
        at.push_back(loop.now());
        loop.after(0, [&] { at.push_back(loop.now()); });
        loop.after(5, [&] { at.push_back(loop.now()); });
    });
    loop.advanceBy(15);
    // Delays count from the running task's time, 10, not from the advance's target, 15; otherwise
    // the last task would be due at 20.
    EXPECT_EQ(at, (std::vector<TimeMs>{10, 10, 15}));
}

TEST(EventLoop, CancelledTaskNeverRuns) {
    EventLoop loop;
    int runs = 0;
    const auto id = loop.after(10, [&] { ++runs; });
    EXPECT_TRUE(loop.scheduled(id));
    loop.cancel(id);
    EXPECT_FALSE(loop.scheduled(id));
    loop.advanceBy(100);
    EXPECT_EQ(runs, 0);
}

TEST(EventLoop, DelayDueWithATickRunsAfterItWhenScheduledLater) {
    EventLoop loop;
    std::string order;
    loop.setFrameHandler([&] { order += "T"; });
    loop.advanceBy(10);
    loop.after(23, [&] { order += "d"; });  // due at 33, the first tick's time
    loop.advanceBy(23);
    // The tick for 33 was already waiting when the delay was added, so it wins the tie.
    EXPECT_EQ(order, "Td");
}

TEST(EventLoop, AdvanceTicksStopsOnTickTimes) {
    EventLoop loop;
    loop.advanceTicks(3);
    EXPECT_EQ(loop.now(), 100);
    EXPECT_EQ(loop.ticksRun(), 3u);
    loop.advanceBy(5);
    loop.advanceTicks(1);
    // From 105 the clock goes to the fourth tick, at 133, not a full tick length on to 138.
    EXPECT_EQ(loop.now(), 133);
}

TEST(RepeatingTimer, FiresEveryPeriodWhileRunning) {
    EventLoop loop;
    std::vector<TimeMs> at;
    RepeatingTimer timer(loop, 1000, [&] { at.push_back(loop.now()); });
    timer.start();
    loop.advanceBy(3500);
    EXPECT_EQ(at, (std::vector<TimeMs>{1000, 2000, 3000}));
    timer.stop();
    loop.advanceBy(2000);
    EXPECT_EQ(at.size(), 3u);
}

TEST(RepeatingTimer, RestartBeginsAFreshPeriod) {
    EventLoop loop;
    std::vector<TimeMs> at;
    RepeatingTimer timer(loop, 1000, [&] { at.push_back(loop.now()); });
    timer.start();
    loop.advanceBy(700);
    timer.stop();
    timer.start();
    loop.advanceBy(1000);
    // The 700 ms already run are thrown away: 700 + 1000 = 1700. Had stop() merely paused the
    // period, the timer would have fired at 1000.
    EXPECT_EQ(at, (std::vector<TimeMs>{1700}));
}

TEST(RepeatingTimer, HandlerCanStopOrDestroyItsTimer) {
    EventLoop loop;
    int stops = 0;
    RepeatingTimer* self = nullptr;
    RepeatingTimer stopping(loop, 100, [&] {
        ++stops;
        self->stop();
    });
    self = &stopping;
    stopping.start();

    int destroys = 0;
    std::unique_ptr<RepeatingTimer> owned;
    owned = std::make_unique<RepeatingTimer>(loop, 100, [&] {
        ++destroys;
        // This destroys the timer from inside its own handler, so the timer must not use its
        // members once the handler returns.
        owned.reset();
    });
    owned->start();
    loop.advanceBy(1000);
    // The advance covers ten periods, so a count of 1 shows that neither timer was scheduled
    // again.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(stopping.running());
}

}  // namespace
}  // namespace latchkey::platform
