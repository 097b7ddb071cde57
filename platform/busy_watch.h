// Whether the game has been busy for longer than a moment: its input locked (an animation plays,
// taps are dropped) since some time on the game's clock. The desktop shows a busy pointer then, so
// that a dropped tap is not a surprise; a short lock shows nothing, so the pointer does not flicker.
#pragma once

#include "platform/event_loop.h"

namespace latchkey::platform {

class BusyWatch {
public:
    // A lock shorter than this passes unseen.
    static constexpr TimeMs kMomentMs = 250;

    // Told the lock's state at a time on the game's clock (times never go back); true while the lock has
    // been on without a break for at least a moment.
    bool busy(bool locked, TimeMs now) {
        if (!locked) {
            locked_ = false;
            return false;
        }
        if (!locked_) lockedSince_ = now;
        locked_ = true;
        return now - lockedSince_ >= kMomentMs;
    }

private:
    // A flag and a time rather than an optional time: GCC takes the optional's value for unset.
    bool locked_ = false;
    TimeMs lockedSince_ = 0;
};

}  // namespace latchkey::platform
