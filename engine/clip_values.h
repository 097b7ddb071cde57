// The numbers the level engine keeps on the clips of a level's art, as the clip's attached data.
#pragma once

#include "platform/clip.h"

namespace latchkey::engine {

struct ClipValues {
    int num = 0;     // number of the hotspot, item, arrow, wheel or tile
    int ind = 0;     // a hotspot's saved stacking index
    int count = 0;   // pieces held, on a panel icon
    double dx = 0;   // home position
    double dy = 0;
    int fm = 0;      // a tile's picture during a swap
    int props = 0;   // a card's pair value
};

// The clip's values; on an absent clip, a scratch copy whose writes go nowhere.
inline ClipValues& valuesOf(const platform::ClipRef& clip) { return clip->attached<ClipValues>(); }

}  // namespace latchkey::engine
