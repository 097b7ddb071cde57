// A player's input as a scenario line, read and written: the one text form of PlayerInput. The input
// commands are tap, down, move, up, drag, key, focus, network and ads (docs/scenario.md); a line
// written by inputLine reads back as the input it was written from.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/input/player_input.h"
#include "app/scenario/words.h"

namespace latchkey::app {

bool isInputCommand(std::string_view command);

// The input of a line of input command `command` with arguments `args`; a ScriptError when the
// arguments are not as the command's usage says.
PlayerInput readInput(std::string_view command, std::span<const Word> args);

// The command that writes the input ("tap", "down", ...).
std::string_view inputCommand(const PlayerInput& input);

// The line: points at whole numbers, a clip by its path.
std::string inputLine(const PlayerInput& input);

}  // namespace latchkey::app
