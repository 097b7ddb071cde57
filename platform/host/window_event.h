// One input event of a window, as the phone would have it: what the desktop's window and the browser
// page's canvas give the program, which turns it into the game's input.
#pragma once

#include "platform/device.h"
#include "platform/geometry.h"

namespace latchkey::platform {

struct WindowEvent {
    enum class Kind { Closed, FocusLost, FocusGained, PointerDown, PointerUp, PointerMove, KeyPressed };
    Kind kind = Kind::Closed;
    Point at;              // the pointer's events: where, on the 800 x 480 stage
    Key key = Key::Other;  // KeyPressed: the phone's key
    bool touch = false;    // the pointer's events: a finger's on a touch screen, not the mouse's
};

}  // namespace latchkey::platform
