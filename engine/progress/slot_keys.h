// The keys of a level's save slot, as they stand in the slot files players have on their phones: the
// one place they are spelled. The save slot's table (save_slot.cpp) binds each to the progress it
// holds; the level's fields go by the same names (`level NAME` in scenario files), and the solver and
// the monkey read a slot or a field by them.
#pragma once

namespace latchkey::engine::slotkeys {

inline constexpr const char* kPiecesHeld = "SameCount";        // pieces of the carried item held
inline constexpr const char* kPiecePlaced = "SAME_HIT_ARR";    // a piece was placed this turn
inline constexpr const char* kOpenHotspot = "GME_TOPCOUNT";    // the hotspot whose close-up is open
inline constexpr const char* kItemTotal = "GME_TOTAL";         // the level's number of items
inline constexpr const char* kRoomFrame = "GME_FRAME";         // the root frame of the room shown
inline constexpr const char* kOpenHotspotDepth = "GME_ID";     // the open hotspot's stacking index
inline constexpr const char* kArrows = "GME_BTNARR";           // the arrows shown, per room frame
inline constexpr const char* kPanel = "GME_ARRAY";             // the panel's items, most recent first
inline constexpr const char* kFinishedHotspots = "COMPLETE_ARR";
inline constexpr const char* kPiecesTaken = "OBJECTTAKE_ARR";  // per item, its pieces picked up
inline constexpr const char* kFlags = "HIT_ID_ARR";            // the progress flags
inline constexpr const char* kConditionsAtReset = "ZOOM_COMPLETE_ARR";
inline constexpr const char* kStarted = "GME_STARTED";
inline constexpr const char* kFinishKey = "GME_FINKEY";
inline constexpr const char* kSecondsLeft = "TIMECNT";         // the countdown
inline constexpr const char* kScore = "Score";

}  // namespace latchkey::engine::slotkeys
