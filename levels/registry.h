// The one place the levels are registered: the level host makes level k's object through it. Each
// level is a folder of data, levels/level<k>/ (docs/level-format.md), read by the engine's one Level
// class; the folders are read and checked once, when the game starts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/level.h"

namespace latchkey::levels {

constexpr int kLevelCount = 3;

// The folder holding level<k>/ for each level, as built (LATCHKEY_DEFAULT_LEVELS_DIR).
std::filesystem::path defaultLevelsDir();

// Reads the sheets of levels 1..kLevelCount under `dir`; the levels made from then on are these.
// Returns the first sheet's refusal ("FILE: line L: ELEMENT: what is wrong"), or "" when all are sound.
std::string openLevels(const std::filesystem::path& dir);

// A fresh level object for level `number` on its root, linked to the shell that hosts it, or null
// for a number with no level. Reads the default folder first if no folder has been opened.
std::shared_ptr<engine::Level> makeLevel(int number, platform::ClipRef root, const platform::Services& services,
                                         engine::ShellLink& shell);

// The tables of level `number` (1 to kLevelCount), for the tools that check a level's art and data;
// empty tables of that number when its sheet is refused (openLevels gives the message).
engine::LevelTables tablesOf(int number);

}  // namespace latchkey::levels
