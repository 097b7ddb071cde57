// A level's progress: everything a save slot holds. Arrays but GME_ARRAY are indexed from 1, as the
// level tables are; their slot 0 is never read.
#pragma once

#include <vector>

#include "engine/tables/level_tables.h"

namespace latchkey::engine {

struct ProgressState {
    std::vector<int> HIT_ID_ARR;                       // progress flags, 0 or 1
    std::vector<std::vector<int>> OBJECTTAKE_ARR;      // per item, per piece: 0 or 1 once picked up
    std::vector<int> COMPLETE_ARR;                     // per hotspot: 1 once it no longer opens
    std::vector<std::vector<int>> ZOOM_COMPLETE_ARR;   // per hotspot: its conditions as at the last reset
    std::vector<int> GME_ARRAY;                        // panel order, most recent first, from slot 0
    int GME_TOPCOUNT = 0;                              // hotspot whose close-up is open, 0 for none
    int GME_ID = 0;                                    // the open hotspot's stacking index before raising
    int GME_FRAME = 2;                                 // root frame of the room shown
    std::vector<ButtonRow> GME_BTNARR;                 // arrows shown per room frame
    int GME_TOTAL = 0;                                 // number of items
    int SameCount = 0;                                 // pieces of the multi-piece item held
    bool SAME_HIT_ARR = false;                         // a piece of the multi-piece item was placed
    bool GME_STARTED = false;
    bool GME_FINKEY = false;
    int TIMECNT = 480;                                 // countdown seconds
    int Score = 0;

    // The values after a reset, for a level's tables.
    static ProgressState fresh(const LevelTables& tables);
    // Each hotspot's completion conditions read from the flags and pieces now.
    std::vector<std::vector<int>> completionValues(const LevelTables& tables) const;
    int valueOf(const FlagRef& ref) const;
};

}  // namespace latchkey::engine
