// The tables a level supplies to the engine: sizes, start values, completion conditions and the room
// arrows. Everything else about a level (its rooms' scripts, rules, windows and puzzles) is added to
// the same structure by the engine parts that use it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace latchkey::engine {

// A reference into the progress state: entry `number` of HIT_ID_ARR, or piece `piece` of item `number`.
struct FlagRef {
    enum class Kind { Flag, Item };
    Kind kind = Kind::Flag;
    int number = 0;
    int piece = 1;

    static FlagRef flag(int f) { return {Kind::Flag, f, 1}; }
    static FlagRef item(int i, int p = 1) { return {Kind::Item, i, p}; }
};

// Right, Left, Up, Down in slots 1 to 4; slot 0 unused.
using ButtonRow = std::array<int, 5>;
using ButtonLabelRow = std::array<std::string, 5>;  // "" where the button leads nowhere

struct LevelTables {
    int levelNumber = 1;
    std::string storeName;  // the save slot's store
    int flagCount = 0;      // entries of HIT_ID_ARR
    int hotspotCount = 0;   // entries of COMPLETE_ARR
    int itemCount = 0;      // items of OBJECTTAKE_ARR, and GME_TOTAL
    int roomCount = 0;      // rooms "a1".. on root frames 2..roomCount+1

    std::vector<int> piecesPerItem;              // by item, slot 0 unused; 1 for most items
    std::vector<int> initialComplete;            // COMPLETE_ARR at start, by hotspot, slot 0 unused
    std::vector<std::vector<FlagRef>> completion;  // by hotspot, slot 0 unused; empty: never finished
    std::vector<ButtonRow> buttons;                // GME_BTNARR by room frame, slots 0 and 1 unused
    std::vector<ButtonLabelRow> buttonLabels;      // GME_LBLARR by room frame, slots 0 and 1 unused

    int firstRoomFrame() const { return 2; }
    int lastRoomFrame() const { return roomCount + 1; }
};

}  // namespace latchkey::engine
