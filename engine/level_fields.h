// The names of the level's fields that are not save-slot keys (those are in progress/slot_keys.h), as
// scenario files read them (`level NAME`): the one place they are spelled. Level::buildFields binds
// each to the part that holds it.
#pragma once

namespace latchkey::engine::levelfields {

inline constexpr const char* kArrowTargets = "GME_LBLARR";      // the room each arrow leads to, per frame
inline constexpr const char* kCarrying = "PAN_PRESSED";         // an item is being dragged
inline constexpr const char* kWindowByPress = "GME_IN_WIN_PRESSED";  // the open window came from a press
inline constexpr const char* kOpenWindow = "GME_IN_WIN_NUM";    // the inspection window open, 0 for none
inline constexpr const char* kNetworkUp = "hasWifi";

}  // namespace latchkey::engine::levelfields
