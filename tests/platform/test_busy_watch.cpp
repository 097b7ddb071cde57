// When the busy pointer shows: only after the input lock has held for a moment without a break.
#include <gtest/gtest.h>

#include <vector>

#include "platform/busy_watch.h"

namespace latchkey::platform {
namespace {

// One call to the watch: the lock state and time passed in, and the answer expected back.
struct Moment {
    bool locked;
    TimeMs now;
    bool busy;
};

struct BusyCase {
    const char* name;
    std::vector<Moment> moments;
};

// The rows bracket the delay. With the lock taken at 100, 340 is 240 into it and not busy, while
// 350 is 250 into it and busy. After a break the count restarts: locked again at 220, busy comes
// at 470, not at 250.
const std::vector<BusyCase> kBusyCases = {
    {"never_locked", {{false, 0, false}, {false, 1000, false}}},
    {"a_short_lock_shows_nothing", {{true, 0, false}, {true, 200, false}, {false, 240, false}}},
    {"a_long_lock_shows_busy", {{true, 100, false}, {true, 340, false}, {true, 350, true}, {true, 2000, true}}},
    {"unlocking_ends_it_at_once", {{true, 0, false}, {true, 400, true}, {false, 410, false}}},
    {"a_break_starts_the_moment_again",
     {{true, 0, false}, {true, 200, false}, {false, 210, false}, {true, 220, false}, {true, 460, false},
      {true, 470, true}}},
};

TEST(BusyWatch, Cases) {
    for (const BusyCase& c : kBusyCases) {
        // The watch remembers the lock between calls, so each case needs a new one.
        BusyWatch watch;
        for (const Moment& m : c.moments)
            EXPECT_EQ(watch.busy(m.locked, m.now), m.busy) << "case " << c.name << " at " << m.now;
    }
}

}  // namespace
}  // namespace latchkey::platform
