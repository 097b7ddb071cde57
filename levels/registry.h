// The one place the levels are registered: the level host makes level k's object through it.
#pragma once

#include <memory>

#include "engine/level.h"

namespace latchkey::levels {

constexpr int kLevelCount = 3;

// A fresh level object for level `number` on its root, linked to the shell that hosts it, or null
// for a number with no level.
std::shared_ptr<engine::Level> makeLevel(int number, platform::ClipRef root, const platform::Services& services,
                                         engine::ShellLink& shell);

// The tables of level `number` (1 to kLevelCount), for the tools that check a level's art and data.
engine::LevelTables tablesOf(int number);

}  // namespace latchkey::levels
