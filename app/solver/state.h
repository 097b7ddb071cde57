// What the solver counts as one state of a level in play: the progress a save slot holds plus what is
// on screen (the room, the open close-up and the labels of its views, the open inspection window).
// The clocks of the level (score and countdown) are left out, and the panel counts as the set of
// items it holds: its order only decides where an icon sits, never what a rule does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/store.h"
#include "shell/game.h"

namespace latchkey::app {

struct PlayState {
    std::string key;             // equal for two states the solver treats as one
    platform::StoreValue slot;   // the slot's contents as a save writes them, clocks included
    std::string screen;          // the room, the close-up and the window, as in the key
    std::string summary;         // one line for a person: room, close-up, window, panel
    int progress = 0;            // flags set, pieces taken and hotspots finished, counted together
    std::vector<int> hidden;     // panel items held but hidden (no longer usable), in the order of their numbers
    int leftOpen = 0;            // the open window's number when its item is no longer usable, else 0
    bool inPlay = false;         // a level is live and shows a room
    bool finished = false;       // the level shows its result page
    bool ending = false;         // the level has been escaped: its end runs on to the result page
};

// The live level's root clip, absent when no level is live.
platform::ClipRef levelRoot(const Game& game);

PlayState readPlayState(const Game& game);
// The key without the view (room, close-up and its views, window, buttons shown, the actions on
// screen): equal for two states that differ only in what the player looks at. Read from the slot, so
// from a state as read, its slot still held.
std::string progressKeyOf(const PlayState& state);
// The screen part of the state alone, without reading the whole slot: what the solver watches while
// it waits for the game to rest.
std::string readScreen(const Game& game);
// The level has been escaped: its end runs on by itself up to the result page.
bool levelEnding(const Game& game);

}  // namespace latchkey::app
