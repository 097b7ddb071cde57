// The sign a miss gives: an item dropped where it does nothing, or a code that opens nothing. The
// clips shake for a moment (a few pixels side to side, back where they were) and a soft low sound
// plays. Nothing else changes: no flag, no label, no item.
#pragma once

#include <vector>

#include "platform/clip.h"

namespace latchkey::engine {

class LevelContext;

// The sound a miss plays, from the art's sounds.
inline constexpr const char* kMissSound = "Miss";

void signalMiss(const LevelContext& level, const std::vector<platform::ClipRef>& clips);

}  // namespace latchkey::engine
