// The one way a player's input reaches the running game, whichever program gives it: the pointer
// through the screen (so that an ad on screen takes it before the stage does), keys and focus through
// the app's lifecycle, the network and the ads through their simulations.
#pragma once

#include <optional>

#include "app/input/player_input.h"
#include "app/session.h"
#include "platform/device.h"
#include "platform/host/window_event.h"

namespace latchkey::app {

// Gives `input` to the game of `session`. A network input switches `network`, the simulated network
// the session runs on; with none (the machine's own network, which changes by itself) it is refused.
// A ScriptError "<command>: ..." when the input cannot be given as it stands: a tap or a drag on a
// clip that cannot be found or seen, an ad closed while none is on screen. A drag steps the clock
// between its moves.
void giveInput(Session& session, platform::SimulatedNetwork* network, const PlayerInput& input);

// The input a window's event gives; none for the window's close.
std::optional<PlayerInput> windowInput(const platform::WindowEvent& event);

}  // namespace latchkey::app
