// Rooms, arrows and zoom hotspots: the room entry, the arrows and their visibility, arming the room's
// hotspots from the completion table, opening a close-up in front of the room and closing it (or its
// sub-view) again, after which the room's entry runs anew.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/level_context.h"
#include "platform/stage.h"

namespace latchkey::engine {

class Rooms {
public:
    using ClipRef = platform::ClipRef;

    explicit Rooms(LevelContext& level);

    // Registers the root's frame actions: the start page, each room's entry, the result page
    // (CLIP_PROCESS_FUN). Registering on the frame shown runs that action once at the next tick.
    void armRootFrames();
    void takeArrows();
    void enterRoom(int room);                                  // CLIP_<N>_FUN
    void setUpRoomScripts(int room);                           // ZOOM_SHOTS_FUN
    void armArrows();                                          // BTN_PROCESS_FUN
    void pressArrow(int num);                                  // BTN_PROC_ARR
    void showArrows();                                         // BTN_VISIBLE_FUN
    void armHotspots(const ClipRef& roomClip, int first, int last);  // ZOOM_CALL_FUN
    void openCloseup(const ClipRef& hotspot);                  // ZOOM_PRESS_FUN
    void reopenCloseup();                                      // ZOOM_RE_SET_FUN
    void zoomOut();                                            // DOWN_SET_FUN
    // Names to the stage the views that may show next, for a renderer that keeps pictures to paint
    // ahead, so that entering one costs what differs from its picture rather than a whole paint: the
    // rooms the shown arrows lead to and the close-ups the room's hotspots open, each as the game
    // will show it. Those named before are no longer.
    void nameViewsAhead();
    // Names the room frames (by label) alone, with the arrows each will show and `alsoSet` (what
    // else going there sets on the level's page).
    void nameRoomsAhead(const std::vector<std::string>& labels,
                        const std::vector<platform::Stage::ChildAhead>& alsoSet);
    // Marks the hotspot finished once every condition of its completion row holds (ZOOM_CHECK_FUN).
    void markIfComplete(int hotspot);
    ClipRef roomClip(int room) const;  // Clip<N>
    int roomShown() const;             // N of the room frame shown, 0 on another frame

    std::array<ClipRef, 5> GME_VIS_BTNARR;  // RightBtn, LeftBtn, UpBtn, DownBtn in slots 1..4
    std::vector<ButtonLabelRow> GME_LBLARR;
    ClipRef GME_CLIP;   // the open hotspot
    ClipRef DOWN_CLIP;  // a close-up showing a sub-view

private:
    // Whether arrow `b` (1..4, as in GME_VIS_BTNARR) shows on root frame `frame` with close-up `open`
    // open (0: none).
    bool arrowShown(std::size_t b, int frame, int open) const;
    std::vector<platform::Stage::ViewAhead> roomsAhead(const std::vector<std::string>& labels,
                                                       const std::vector<platform::Stage::ChildAhead>& alsoSet) const;

    LevelContext& level_;
};

}  // namespace latchkey::engine
