// A player's input, in one typed form for every program: what the scenario runner reads from a line,
// what the desktop's window and the browser page turn their events into, what the recorder writes,
// and what the solver and the monkey give the game. giveInput (give_input.h) is the one way it reaches
// the game; the scenario line (app/scenario/input_line.h) is its one text form.
#pragma once

#include <cmath>
#include <string>
#include <variant>

#include "platform/device.h"
#include "platform/geometry.h"
#include "platform/simulated_ads.h"

namespace latchkey::app {

// The raw pointer: pressed, moved and released at stage points.
struct PointerPress {
    platform::Point at;
};
struct PointerMove {
    platform::Point at;
};
struct PointerRelease {
    platform::Point at;
};

// A clip named by its scenario path (app/scenario/paths.h), found on the screen when the input is given.
struct ClipPath {
    std::string path;
};

// A press and a release at one place with no time between: at a stage point, or at the centre of
// what can be seen of a clip.
struct Tap {
    std::variant<platform::Point, ClipPath> at;
};

// Panel item `item` dragged onto the clip at `onto`: pressed on its icon, moved there over frame ticks,
// rested and released (see kDragMoveTicks).
struct PanelDrag {
    int item = 0;
    std::string onto;
};

struct KeyPress {
    platform::Key key = platform::Key::Other;
};

// The app loses or regains the screen.
struct FocusChange {
    bool gained = false;
};

// Every network interface goes active or inactive.
struct NetworkChange {
    bool up = false;
};

// The player closes the ad on screen.
struct AdClose {};

// How a simulated ad SDK answers its requests of `channel` from now on.
struct AdFill {
    platform::AdChannel channel = platform::AdChannel::Interstitial;
    bool fill = true;
};

using PlayerInput = std::variant<PointerPress, PointerMove, PointerRelease, Tap, PanelDrag, KeyPress, FocusChange,
                                 NetworkChange, AdClose, AdFill>;

// A drag's moves, one frame tick apart, and the ticks it rests before the release.
inline constexpr int kDragMoveTicks = 8;
inline constexpr int kDragRestTicks = 4;

// The point taken to whole numbers, as a scenario line writes it: what a program that records or
// writes its input gives the game, so that the replay of the line gives the same.
inline platform::Point wholePoint(platform::Point p) { return {std::round(p.x), std::round(p.y)}; }

}  // namespace latchkey::app
