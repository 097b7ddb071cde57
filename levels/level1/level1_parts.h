// The pieces of level 1's tables, each in a file of its own so that every table can be read (and
// checked against the level's design) on its own page: the rule rows, the rooms, the windows, the
// number-wheel data and the scene-script sheet.
#pragma once

#include <vector>

#include "engine/level_tables.h"
#include "engine/wheel_puzzle.h"

namespace latchkey::levels::level1 {

// OBJECT_PROC_ARR: one positional row per item 1..29, slot 0 unused.
std::vector<engine::RuleRow> rules();

// The four rooms: hotspot ranges, scene-script set-ups in order, loose items. Slot 0 unused.
std::vector<engine::RoomTable> rooms();

// GME_IN_WIN_ARR and GME_IN_WIN_OBJ_ARR of the three windows, slot 0 unused.
std::vector<int> windowItems();
std::vector<engine::WindowConsumption> windowConsumption();

// The three number-wheel puzzles (Z11_FIN_ARR, Z14_FIN_ARR, Z19_FIN_ARR with their gates); their
// targets are the codes drawn in the level's art.
engine::WheelPuzzle wallSafeWheels();    // hotspot 11
engine::WheelPuzzle suitChestWheels();   // hotspot 14
engine::WheelPuzzle steelBoxWheels();    // hotspot 19

// The script sheet: every hotspot, animated room clip and window content.
engine::SceneScripts scripts();

}  // namespace latchkey::levels::level1
