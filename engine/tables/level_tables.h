// The tables a level supplies to the engine: sizes, start values, completion conditions, the room
// arrows, the per-room data, the item-use rules, the inspection windows, a few constants and the
// scene scripts with their puzzle data. validateTables (table_check.h) finds a level's faults in them.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/tables/arrows.h"
#include "engine/tables/flag_ref.h"
#include "engine/tables/flag_set.h"
#include "engine/tables/panel_layout.h"
#include "engine/tables/rule_rows.h"
#include "engine/tables/scene_script.h"
#include "platform/clip.h"

namespace latchkey::engine {

// The root frame of room 1; room r is on frame r + 1.
inline constexpr int kFirstRoomFrame = 2;

// A list with an entry per room frame, kFirstRoomFrame.. .
template <typename T>
using ByRoomFrame = Numbered<T, kFirstRoomFrame>;

// One room: the hotspots its entry sets up, the scene-script set-ups it runs (hotspots and animated
// room clips, in order) and the items lying loose in it.
struct RoomTable {
    int firstHotspot = 1;  // hotspotRange; a room with no hotspot has last < first
    int lastHotspot = 0;
    std::vector<int> setups;     // hotspots and room clips set up, in the order they run
    std::vector<int> roomItems;  // obj<i>_0 children of Clip<N>
};

// For one inspection window: what must be taken for its item to be used up.
struct WindowConsumption {
    std::vector<int> consumeKinds;     // 0: item taken, 2: piece taken, 1: never
    std::vector<RuleAtom> consumeRefs;  // item number, "item_piece", or 0
};

struct LevelTables {
    int levelNumber = 1;
    std::string storeName;  // the save slot's store
    std::string walkthroughLink;  // what a hint opens when no video plays; empty: nothing
    int flagCount = 0;      // progress flags, 1..flagCount
    int hotspotCount = 0;   // hotspots, 1..hotspotCount
    int itemCount = 0;      // items, 1..itemCount
    int roomCount = 0;      // rooms "a1".. on root frames 2..roomCount+1

    Numbered<int> piecesPerItem;                 // by item; 1 for most items
    FlagSet initialComplete;                     // the hotspots finished at start
    Numbered<std::vector<FlagRef>> completion;   // by hotspot; empty: never finished
    ByRoomFrame<ButtonRow> buttons;              // the arrows shown, by room frame
    ByRoomFrame<ButtonLabelRow> buttonLabels;    // where the arrows lead, by room frame

    Numbered<RoomTable> rooms;                   // by room number; none while a level has not written them
    Numbered<RuleRow> rules;                     // the item-use rules, by item; none while not written
    Numbered<int> windowItems;                   // the item of each window
    Numbered<WindowConsumption> windowConsumption;  // by window

    double flightX = 750;  // where a picked-up item flies, in the level root's coordinates
    double flightY = 90;
    // The up arrow scrolls only while the panel's offset is above it: the panel's last page, unless the
    // level fixes another.
    double scrollLowerBound = kPanelLayout.lastPageOffset();
    int sharedPieceHotspot = 13;      // the close-up a SharedPieceRule works in
    platform::Glow glow;              // the highlight puzzle widgets put on a selected piece
    platform::Glow glow2;             // a second highlight, for a press (order buttons that glow red)

    SceneScripts scripts;

    // A level of these sizes: single-piece items, no hotspot finished at start.
    static LevelTables sized(int levelNumber, std::string storeName, int flags, int hotspots, int items, int rooms) {
        LevelTables t;
        t.levelNumber = levelNumber;
        t.storeName = std::move(storeName);
        t.flagCount = flags;
        t.hotspotCount = hotspots;
        t.itemCount = items;
        t.roomCount = rooms;
        t.piecesPerItem = Numbered<int>(items, 1);
        t.initialComplete = FlagSet(hotspots);
        return t;
    }

    // How many pieces item `item` has: 1 for most, and for any item the tables do not size.
    int piecesOf(int item) const {
        const int* pieces = piecesPerItem.find(item);
        return pieces ? std::max(1, *pieces) : 1;
    }
    int windowCount() const { return windowItems.count(); }
    int firstRoomFrame() const { return kFirstRoomFrame; }
    int lastRoomFrame() const { return roomCount + 1; }
};

}  // namespace latchkey::engine
