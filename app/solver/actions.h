// What a player can do on the screen of a level at rest, as the solver offers it: a tap on every armed
// clip of the room, the open close-up or the open window that a real tap at its centre reaches, the
// arrows and the close buttons among them; a press on every panel item (it opens the item's window
// where it has one); every panel item dragged onto every drop area in view; and the moves each puzzle
// widget on screen offers (its answer, and the wrong moves that can change progress), each one
// action of taps on the widget's parts.
#pragma once

#include <string>
#include <vector>

#include "app/solver/driver.h"
#include "app/solver/state.h"
#include "shell/game.h"

namespace latchkey::app {

struct PlayerAction {
    enum class Kind { Tap, PanelPress, Drag, Puzzle };
    Kind kind = Kind::Tap;
    std::string path;  // the clip tapped, the drop area, or the clip the puzzle widget is armed on
    int item = 0;      // the panel item pressed or dragged
    bool pickUp = false;  // a tap on an item lying in view (obj<i>_<p>)
    std::vector<std::string> presses{};  // a puzzle move: the widget's parts tapped in turn
    std::string move{};                  // a puzzle move: what it is, as the widget names it
    std::string what() const;
};

// The pick-ups come first.
std::vector<PlayerAction> playerActions(const Game& game);

// The state of the level in play, keyed also by the actions it offers: a tap can arm another clip
// (a first tap that readies a second) without changing anything the slot or the screen's labels
// show, and the state after it is then a different one.
PlayState readStateWithActions(const Game& game);

enum class ActionOutcome {
    Done,      // the game is at rest again
    NoRest,    // the game did not come to rest within the bound
    Refused,   // the input could not be given (a clip gone from view)
};

// Gives the action's input to the driver's game, letting the game come to rest after each step.
ActionOutcome perform(GameDriver& driver, const PlayerAction& action);

}  // namespace latchkey::app
