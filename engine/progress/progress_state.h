// A level's progress: everything a save slot holds. Flags, items and hotspots are numbered from 1, as
// the level tables number them (flag_set.h).
#pragma once

#include <vector>

#include "engine/tables/flag_set.h"
#include "engine/tables/level_tables.h"

namespace latchkey::engine {

struct ProgressState {
    FlagSet flags;                                // the progress flags
    Numbered<FlagSet> piecesTaken;                // per item, its pieces picked up
    FlagSet finishedHotspots;                     // the hotspots that no longer open
    Numbered<std::vector<int>> conditionsAtReset;  // per hotspot, each completion condition (0 or 1) at the last reset
    std::vector<int> panelOrder;                  // the items in the panel, most recent first
    int openHotspot = 0;                          // hotspot whose close-up is open, 0 for none
    int openHotspotDepth = 0;                     // the open hotspot's stacking index before it was raised
    int roomFrame = 2;                            // root frame of the room shown
    ByRoomFrame<ButtonRow> arrowsByFrame;         // arrows shown per room frame
    int itemTotal = 0;                            // number of items
    int piecesHeld = 0;                           // pieces of the multi-piece item held
    bool piecePlaced = false;                     // a piece of the multi-piece item was placed
    bool started = false;                         // play has begun (stored, not otherwise read)
    bool finishKey = false;                       // stored, always false
    int secondsLeft = 480;                        // the countdown
    int score = 0;

    // The values after a reset, for a level's tables.
    static ProgressState fresh(const LevelTables& tables);
    // Each hotspot's completion conditions read from the flags and pieces now.
    Numbered<std::vector<int>> completionValues(const LevelTables& tables) const;
    // 1 when the flag or piece is set, else 0 (also for a number the level does not have).
    int valueOf(const FlagRef& ref) const;
    bool isSet(const FlagRef& ref) const { return valueOf(ref) == 1; }
};

}  // namespace latchkey::engine
