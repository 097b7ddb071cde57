// What a player can do on the screen of a level at rest, as the solver offers it: a tap on every armed
// clip of the room, the open close-up or the open window that a real tap at its centre reaches, the
// arrows and the close buttons among them; a press on every panel item (it opens the item's window
// where it has one); every panel item dragged onto every drop area in view; and each puzzle widget
// on screen as one action, solved with the answer in the level's data.
#pragma once

#include <string>
#include <vector>

#include "app/solver_driver.h"
#include "shell/game.h"

namespace latchkey::app {

struct PlayerAction {
    enum class Kind { Tap, PanelPress, Drag, Puzzle };
    Kind kind = Kind::Tap;
    std::string path;  // the clip tapped, the drop area, or the puzzle's close-up
    int item = 0;      // the panel item pressed or dragged; the puzzle's hotspot
    bool pickUp = false;  // a tap on an item lying in view (obj<i>_<p>)
    std::string what() const;
};

// The pick-ups come first.
std::vector<PlayerAction> playerActions(const Game& game);

enum class ActionOutcome {
    Done,      // the game is at rest again
    NoRest,    // the game did not come to rest within the bound
    Refused,   // the input could not be given (a clip gone from view)
};

// Gives the action's input through the driver's scenario lines, letting the game come to rest after
// each step.
ActionOutcome perform(GameDriver& driver, const PlayerAction& action);

}  // namespace latchkey::app
