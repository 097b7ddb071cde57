// Rooms, arrows and zoom hotspots: the room entry, the arrows and their visibility, arming the room's
// hotspots from the completion table, opening a close-up in front of the room and closing it (or its
// sub-view) again, after which the room's entry runs anew.
#pragma once

#include <string>
#include <vector>

#include "engine/level_context.h"
#include "engine/tables/arrows.h"
#include "engine/tables/level_tables.h"
#include "platform/stage.h"

namespace latchkey::engine {

class Rooms {
public:
    using ClipRef = platform::ClipRef;

    explicit Rooms(LevelContext& level);

    // Registers the root's frame actions: the start page, each room's entry, the result page.
    // Registering on the frame shown runs that action once at the next tick.
    void armRootFrames();
    // Takes the four arrows from the level's page (again at the start of play, whose page has them).
    void takeArrows();
    void enterRoom(int room);
    void setUpRoomScripts(int room);
    void armArrows();
    void pressArrow(int num);  // the arrow's number, arrowNumber()
    void showArrows();
    void armHotspots(const ClipRef& roomClip, int first, int last);
    void openCloseup(const ClipRef& hotspot);
    // Opens the close-up the progress says is open again (a Load, a room entered anew).
    void reopenCloseup();
    // Down: back from a close-up's sub-view to the close-up, or out of the close-up to the room.
    void zoomOut();
    // Names to the stage the views that may show next, for a renderer that keeps pictures to paint
    // ahead, so that entering one costs what differs from its picture rather than a whole paint: the
    // rooms the shown arrows lead to and the close-ups the room's hotspots open, each as the game
    // will show it. Those named before are no longer.
    void nameViewsAhead();
    // Names the room frames (by label) alone, with the arrows each will show and `alsoSet` (what
    // else going there sets on the level's page).
    void nameRoomsAhead(const std::vector<std::string>& labels,
                        const std::vector<platform::Stage::ChildAhead>& alsoSet);
    // Marks the hotspot finished once every condition of its completion row holds.
    void markIfComplete(int hotspot);
    ClipRef roomClip(int room) const;  // Clip<N>
    int roomShown() const;             // N of the room frame shown, 0 on another frame

    // The clip of the hotspot whose close-up is open (none when no close-up is).
    const ClipRef& openHotspotClip() const { return openClip_; }
    // A close-up showing a sub-view, which Down leaves for the close-up's first state.
    const ClipRef& subView() const { return subView_; }
    void enterSubView(const ClipRef& closeup) { subView_ = closeup; }
    void leaveSubView() { subView_ = {}; }
    // Where the left and right arrows of each room frame lead: the level's own, again after a reset.
    const ByRoomFrame<ButtonLabelRow>& arrowTargets() const { return arrowTargets_; }
    void resetArrowTargets();

private:
    // Whether arrow `a` shows on root frame `frame` with close-up `open` open (0: none).
    bool arrowShown(Arrow a, int frame, int open) const;
    std::vector<platform::Stage::ViewAhead> roomsAhead(const std::vector<std::string>& labels,
                                                       const std::vector<platform::Stage::ChildAhead>& alsoSet) const;

    LevelContext& level_;
    ArrowRow<ClipRef> arrows_;
    ByRoomFrame<ButtonLabelRow> arrowTargets_;
    ClipRef openClip_;
    ClipRef subView_;
};

}  // namespace latchkey::engine
