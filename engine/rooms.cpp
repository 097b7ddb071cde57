// Rooms, arrows and zoom hotspots: the room entry action, the arrows and their visibility, arming the
// room's hotspots from the completion table, opening a close-up in front of the room and closing it
// (or its sub-view) again, after which the room's entry runs anew.
#include "engine/level.h"
#include "engine/art_names.h"

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
std::string hotspotName(int k) { return artnames::hotspot(k); }
}  // namespace

ClipRef Level::roomClip(int room) const { return GAME_LEVEL->child(artnames::room(room)); }

int Level::roomShown() const {
    const int room = GAME_LEVEL->currentFrame() - 1;
    return room >= 1 && room <= tables_.roomCount ? room : 0;
}

void Level::roomEntry(int room) {
    GAME_LEVEL->gotoAndStop("a" + std::to_string(room));
    GME_FRAME = GAME_LEVEL->currentFrame();
    BTN_VISIBLE_FUN();
    const ClipRef clip = roomClip(room);
    const auto r = static_cast<std::size_t>(room);
    const RoomTable* data = r < tables_.rooms.size() ? &tables_.rooms[r] : nullptr;
    if (GME_TOPCOUNT > 0) {
        // A close-up was open when the level was saved: Load reopens it.
        GME_CLIP = clip->child(hotspotName(GME_TOPCOUNT));
        ZOOM_RE_SET_FUN();
    } else if (data) {
        ZOOM_CALL_FUN(clip, data->firstHotspot, data->lastHotspot);
    }
    ZOOM_SHOTS_FUN(room);
    if (data) SINGLE_OBJECT_PROC_FUN(clip, data->roomItems);
    HINT_HOME_FUN();
}

void Level::ZOOM_SHOTS_FUN(int room) {
    const auto r = static_cast<std::size_t>(room);
    if (r == 0 || r >= tables_.rooms.size()) return;
    const ClipRef clip = roomClip(room);
    for (int k : tables_.rooms[r].setups) Z_FUN(k, clip);
}

void Level::BTN_PROCESS_FUN() {
    for (int num = 1; num <= 4; ++num) {
        const ClipRef& arrow = GME_VIS_BTNARR[static_cast<std::size_t>(num)];
        arrow->setPointerCursor(true);
        valuesOf(arrow).num = num;
        arrow->addListener(ClipEvent::Click, key("BTN_PROC_ARR"), clipHandler([](Level& level, const ClipRef& pressed) {
                               level.BTN_PROC_ARR(valuesOf(pressed).num);
                           }));
    }
}

void Level::BTN_PROC_ARR(int num) {
    if (num == 1 || num == 2) {
        GME_TOPCOUNT = 0;
        const auto frame = static_cast<std::size_t>(GME_FRAME);
        if (frame < GME_LBLARR.size()) {
            const std::string& target = GME_LBLARR[frame][static_cast<std::size_t>(num)];
            if (!target.empty()) GAME_LEVEL->gotoAndStop(target);
        }
    } else if (num == 4) {
        DOWN_SET_FUN();
    }
}

void Level::BTN_VISIBLE_FUN() {
    const auto frame = static_cast<std::size_t>(GME_FRAME);
    const ButtonRow row = frame < GME_BTNARR.size() ? GME_BTNARR[frame] : ButtonRow{};
    // The arrows kept at construction are the start page's, where there are none: the room entered by
    // Play or Load has none to set until INIT_FUN takes them again, right after.
    for (std::size_t b = 1; b <= 3; ++b)
        if (GME_VIS_BTNARR[b]) GME_VIS_BTNARR[b]->setVisible(GME_TOPCOUNT == 0 && row[b] == 1);
    if (GME_VIS_BTNARR[4]) GME_VIS_BTNARR[4]->setVisible(GME_TOPCOUNT >= 1);
    ClipRef close = GAME_LEVEL->child("CloseBtn");
    // An open window loses its close button here until its item is pressed again; a window whose item
    // is used up keeps it, as nothing could bring it back.
    if (!openWindowUsedItsItemUp()) close->setVisible(false);
    close->setPointerCursor(true);
    attachClick(close, "CLOSE_BTN_FUN", &Level::CLOSE_BTN_FUN);
}

void Level::ZOOM_CALL_FUN(const ClipRef& room, int first, int last) {
    if (GME_TOPCOUNT != 0) return;
    for (int k = first; k <= last; ++k) {
        ClipRef hotspot = room->child(hotspotName(k));
        hotspot->stop();
        valuesOf(hotspot).num = k;
        valuesOf(hotspot).ind = room->childIndex(hotspot);
        ZOOM_CHECK_FUN(k);
        const auto slot = static_cast<std::size_t>(k);
        const bool finished = slot < COMPLETE_ARR.size() && COMPLETE_ARR[slot] == 1;
        hotspot->setPointerCursor(!finished);
        if (finished) {
            hotspot->removeListener(ClipEvent::Click, key("ZOOM_PRESS_FUN"));
        } else {
            hotspot->addListener(
                ClipEvent::Click, key("ZOOM_PRESS_FUN"),
                clipHandler([](Level& level, const ClipRef& pressed) { level.ZOOM_PRESS_FUN(pressed); }));
        }
    }
}

void Level::ZOOM_PRESS_FUN(const ClipRef& hotspot) {
    GME_CLIP = hotspot;
    hotspot->setPointerCursor(false);
    hotspot->removeListener(ClipEvent::Click, key("ZOOM_PRESS_FUN"));
    hotspot->gotoAndStop(2);
    GME_TOPCOUNT = valuesOf(hotspot).num;
    GME_ID = valuesOf(hotspot).ind;
    ClipRef parent = hotspot->parent();
    parent->bringToFront(hotspot);
    BTN_VISIBLE_FUN();
}

void Level::ZOOM_RE_SET_FUN() {
    GME_CLIP->setPointerCursor(false);
    GME_CLIP->removeListener(ClipEvent::Click, key("ZOOM_PRESS_FUN"));
    valuesOf(GME_CLIP).num = GME_TOPCOUNT;
    valuesOf(GME_CLIP).ind = GME_ID;
    GME_CLIP->gotoAndStop(2);
    ClipRef parent = GME_CLIP->parent();
    parent->bringToFront(GME_CLIP);
    BTN_VISIBLE_FUN();
}

void Level::DOWN_SET_FUN() {
    if (DOWN_CLIP) {
        // Back from the sub-view to the close-up's first state, whose action re-arms it.
        ClipRef closeup = DOWN_CLIP;
        closeup->gotoAndStop("a1");
        DOWN_CLIP = {};
        return;
    }
    ClipRef hotspot = GME_CLIP;
    hotspot->parent()->setChildIndex(hotspot, GME_ID);
    // The closed state's action runs while the close-up still counts as open, as the room sees it.
    hotspot->gotoAndStop(1);
    GME_TOPCOUNT = 0;
    GME_ID = 0;
    GME_CLIP = {};
    BTN_VISIBLE_FUN();
    // Registering the root's actions again runs the room's entry once more at the next tick.
    CLIP_PROCESS_FUN();
}

}  // namespace latchkey::engine
