// What the level engine needs of a level's art: its root's frames and labels, the children of every
// room frame, the panel, the windows, the result page, each room's hotspots and items, the targets of
// its rule rows and what its scene scripts run on. The art lint reports these checks, and the game runs
// them at start on each level whose art it is given (shell/level_art_contract.h).
#pragma once

#include "engine/tables/level_tables.h"
#include "platform/art_check/lint_context.h"

namespace latchkey::artlint {

// A level to check: its number (its place under the shell's level holder) and its tables.
struct LevelEntry {
    int number = 1;
    engine::LevelTables tables;
};

// The checks on the level's root `root` (as the shell places it) and everything its tables name.
void checkLevelRoot(Lint& lint, const PlacePtr& root, const LevelEntry& level);

}  // namespace latchkey::artlint
