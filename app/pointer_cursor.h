// Which look the pointer should have: the hand over a clip that asks for it, as a finger-sized target
// would on a phone, and the busy arrow once the game has dropped taps for more than a moment. The
// desktop window and the browser page both ask it once a frame.
#pragma once

#include "app/session.h"
#include "platform/busy_watch.h"
#include "platform/geometry.h"
#include "platform/host/system_cursors.h"

namespace latchkey::app {

class PointerCursor {
public:
    explicit PointerCursor(Session& session) : session_(session) {}

    void moved(platform::Point p);
    // Asked once a frame: the input lock changes without the pointer moving.
    platform::PointerLook look();

private:
    Session& session_;
    bool hand_ = false;
    platform::BusyWatch busy_;
};

}  // namespace latchkey::app
