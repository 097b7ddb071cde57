// Rooms, arrows and zoom hotspots (rooms.h).
#include "engine/rooms.h"

#include "engine/art_names.h"
#include "engine/clip_values.h"
#include "engine/hud.h"
#include "engine/inspection_window.h"
#include "engine/level.h"
#include "engine/panel.h"
#include "engine/script_runner.h"
#include "platform/stage.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

Rooms::Rooms(LevelContext& level) : GME_LBLARR(level.tables().buttonLabels), level_(level) {}

ClipRef Rooms::roomClip(int room) const { return level_.GAME_LEVEL->child(artnames::room(room)); }

int Rooms::roomShown() const {
    const int room = level_.GAME_LEVEL->currentFrame() - 1;
    return room >= 1 && room <= level_.tables().roomCount ? room : 0;
}

void Rooms::armRootFrames() {
    const ClipRef& root = level_.GAME_LEVEL;
    root->setFrameAction(1, level_.action([](Level& level) { level.showStartPage(); }));
    const auto labels = root->labelMap();
    for (int room = 1; room <= level_.tables().roomCount; ++room) {
        auto it = labels.find("a" + std::to_string(room));
        if (it == labels.end()) continue;
        root->setFrameAction(it->second, level_.action([room](Level& level) { level.rooms().enterRoom(room); }));
    }
    if (auto final = root->frameOfLabel("FinalPage"))
        root->setFrameAction(*final, level_.action([](Level& level) { level.hud().showResultPage(); }));
}

namespace {

// The arrows' instance names on the level's page, in the slots of GME_VIS_BTNARR.
constexpr std::array<const char*, 5> kArrowNames{"", "RightBtn", "LeftBtn", "UpBtn", "DownBtn"};
constexpr const char* kCloseButton = "CloseBtn";

}  // namespace

void Rooms::takeArrows() {
    const ClipRef& root = level_.GAME_LEVEL;
    for (std::size_t b = 1; b < kArrowNames.size(); ++b) GME_VIS_BTNARR[b] = root->child(kArrowNames[b]);
}

void Rooms::enterRoom(int room) {
    level_.GAME_LEVEL->gotoAndStop("a" + std::to_string(room));
    level_.GME_FRAME = level_.GAME_LEVEL->currentFrame();
    showArrows();
    const ClipRef clip = roomClip(room);
    const auto r = static_cast<std::size_t>(room);
    const auto& rooms = level_.tables().rooms;
    const RoomTable* data = r < rooms.size() ? &rooms[r] : nullptr;
    if (level_.GME_TOPCOUNT > 0) {
        // A close-up was open when the level was saved: Load reopens it.
        GME_CLIP = clip->child(artnames::hotspot(level_.GME_TOPCOUNT));
        reopenCloseup();
    } else if (data) {
        armHotspots(clip, data->firstHotspot, data->lastHotspot);
    }
    setUpRoomScripts(room);
    if (data) level_.panel().offerItems(clip, data->roomItems);
    level_.hud().armButtons();
}

void Rooms::setUpRoomScripts(int room) {
    const auto r = static_cast<std::size_t>(room);
    const auto& rooms = level_.tables().rooms;
    if (r == 0 || r >= rooms.size()) return;
    const ClipRef clip = roomClip(room);
    for (int k : rooms[r].setups) level_.scripts().setUp(k, clip);
}

void Rooms::armArrows() {
    for (int num = 1; num <= 4; ++num) {
        const ClipRef& arrow = GME_VIS_BTNARR[static_cast<std::size_t>(num)];
        arrow->setPointerCursor(true);
        valuesOf(arrow).num = num;
        arrow->addListener(ClipEvent::Click, level_.key("BTN_PROC_ARR"),
                           level_.clipHandler([](Level& level, const ClipRef& pressed) {
                               level.rooms().pressArrow(valuesOf(pressed).num);
                           }));
    }
}

void Rooms::pressArrow(int num) {
    if (num == 1 || num == 2) {
        level_.GME_TOPCOUNT = 0;
        const auto frame = static_cast<std::size_t>(level_.GME_FRAME);
        if (frame < GME_LBLARR.size()) {
            const std::string& target = GME_LBLARR[frame][static_cast<std::size_t>(num)];
            if (!target.empty()) level_.GAME_LEVEL->gotoAndStop(target);
        }
    } else if (num == 4) {
        zoomOut();
    }
}

bool Rooms::arrowShown(std::size_t b, int frame, int open) const {
    const auto f = static_cast<std::size_t>(frame);
    const ButtonRow row = f < level_.GME_BTNARR.size() ? level_.GME_BTNARR[f] : ButtonRow{};
    // Left, right and up by the frame's row while no close-up is open; down (out of it) while one is.
    return b <= 3 ? open == 0 && row[b] == 1 : open >= 1;
}

void Rooms::showArrows() {
    const int open = level_.GME_TOPCOUNT;
    // The arrows kept at construction are the start page's, where there are none: the room entered by
    // Play or Load has none to set until the start of play takes them again, right after.
    for (std::size_t b = 1; b < kArrowNames.size(); ++b)
        if (GME_VIS_BTNARR[b]) GME_VIS_BTNARR[b]->setVisible(arrowShown(b, level_.GME_FRAME, open));
    // In a close-up the views named stay named: closing it shows the same room again.
    if (open == 0) nameViewsAhead();
    ClipRef close = level_.GAME_LEVEL->child(kCloseButton);
    // An open window loses its close button here until its item is pressed again; a window whose item
    // is used up keeps it, as nothing could bring it back.
    if (!level_.window().usedItsItemUp()) close->setVisible(false);
    close->setPointerCursor(true);
    level_.attachClick(close, "CLOSE_BTN_FUN", [](Level& level) { level.window().close(); });
}

void Rooms::nameViewsAhead() {
    platform::Stage* stage = level_.GAME_LEVEL->stage();
    if (!stage) return;
    // The rooms the shown left and right arrows lead to.
    const auto frame = static_cast<std::size_t>(level_.GME_FRAME);
    std::vector<std::string> next;
    if (frame < GME_LBLARR.size())
        for (std::size_t b = 1; b <= 2; ++b)
            if (arrowShown(b, level_.GME_FRAME, 0) && !GME_LBLARR[frame][b].empty()) next.push_back(GME_LBLARR[frame][b]);
    std::vector<platform::Stage::ViewAhead> views = roomsAhead(next, {});
    // The close-ups the room's hotspots not yet finished open, as openCloseup shows them: the hotspot
    // on its close-up frame in front of the room, the arrows of a close-up.
    const int room = roomShown();
    const auto& rooms = level_.tables().rooms;
    const auto r = static_cast<std::size_t>(room);
    if (room != 0 && r < rooms.size()) {
        const ClipRef clip = roomClip(room);
        for (int k = rooms[r].firstHotspot; k <= rooms[r].lastHotspot; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if (slot < level_.COMPLETE_ARR.size() && level_.COMPLETE_ARR[slot] == 1) continue;
            ClipRef hotspot = clip->child(artnames::hotspot(k));
            if (!hotspot) continue;
            platform::Stage::ViewAhead view{hotspot, 2, {}, {}, true};
            for (std::size_t b = 1; b < kArrowNames.size(); ++b)
                if (GME_VIS_BTNARR[b]) view.others.push_back({GME_VIS_BTNARR[b], arrowShown(b, level_.GME_FRAME, k)});
            views.push_back(std::move(view));
        }
    }
    stage->nameViewsAhead(std::move(views));
}

void Rooms::nameRoomsAhead(const std::vector<std::string>& labels,
                           const std::vector<platform::Stage::ChildAhead>& alsoSet) {
    if (platform::Stage* stage = level_.GAME_LEVEL->stage()) stage->nameViewsAhead(roomsAhead(labels, alsoSet));
}

std::vector<platform::Stage::ViewAhead> Rooms::roomsAhead(const std::vector<std::string>& labels,
                                                          const std::vector<platform::Stage::ChildAhead>& alsoSet) const {
    const ClipRef& root = level_.GAME_LEVEL;
    std::vector<platform::Stage::ViewAhead> views;
    for (const std::string& label : labels) {
        const auto at = root->frameOfLabel(label);
        if (!at || *at == root->currentFrame()) continue;
        // What entering the room sets there (showArrows), so that its picture painted ahead is the one
        // it will show: its arrows by its row, no close-up open, the window's close button hidden.
        platform::Stage::ViewAhead view{root, *at, alsoSet, {}, false};
        for (std::size_t b = 1; b < kArrowNames.size(); ++b)
            view.children.push_back({kArrowNames[b], arrowShown(b, *at, 0), {}});
        if (!level_.window().usedItsItemUp()) view.children.push_back({kCloseButton, false, {}});
        views.push_back(std::move(view));
    }
    return views;
}

void Rooms::armHotspots(const ClipRef& room, int first, int last) {
    if (level_.GME_TOPCOUNT != 0) return;
    for (int k = first; k <= last; ++k) {
        ClipRef hotspot = room->child(artnames::hotspot(k));
        hotspot->stop();
        valuesOf(hotspot).num = k;
        valuesOf(hotspot).ind = room->childIndex(hotspot);
        markIfComplete(k);
        const auto slot = static_cast<std::size_t>(k);
        const bool finished = slot < level_.COMPLETE_ARR.size() && level_.COMPLETE_ARR[slot] == 1;
        hotspot->setPointerCursor(!finished);
        if (finished) {
            hotspot->removeListener(ClipEvent::Click, level_.key("ZOOM_PRESS_FUN"));
        } else {
            hotspot->addListener(ClipEvent::Click, level_.key("ZOOM_PRESS_FUN"),
                                 level_.clipHandler([](Level& level, const ClipRef& pressed) {
                                     level.rooms().openCloseup(pressed);
                                 }));
        }
    }
}

void Rooms::openCloseup(const ClipRef& hotspot) {
    GME_CLIP = hotspot;
    hotspot->setPointerCursor(false);
    hotspot->removeListener(ClipEvent::Click, level_.key("ZOOM_PRESS_FUN"));
    hotspot->gotoAndStop(2);
    level_.GME_TOPCOUNT = valuesOf(hotspot).num;
    level_.GME_ID = valuesOf(hotspot).ind;
    ClipRef parent = hotspot->parent();
    parent->bringToFront(hotspot);
    showArrows();
}

void Rooms::reopenCloseup() {
    GME_CLIP->setPointerCursor(false);
    GME_CLIP->removeListener(ClipEvent::Click, level_.key("ZOOM_PRESS_FUN"));
    valuesOf(GME_CLIP).num = level_.GME_TOPCOUNT;
    valuesOf(GME_CLIP).ind = level_.GME_ID;
    GME_CLIP->gotoAndStop(2);
    ClipRef parent = GME_CLIP->parent();
    parent->bringToFront(GME_CLIP);
    showArrows();
}

void Rooms::zoomOut() {
    if (DOWN_CLIP) {
        // Back from the sub-view to the close-up's first state, whose action re-arms it.
        ClipRef closeup = DOWN_CLIP;
        closeup->gotoAndStop("a1");
        DOWN_CLIP = {};
        return;
    }
    ClipRef hotspot = GME_CLIP;
    hotspot->parent()->setChildIndex(hotspot, level_.GME_ID);
    // The closed state's action runs while the close-up still counts as open, as the room sees it.
    hotspot->gotoAndStop(1);
    level_.GME_TOPCOUNT = 0;
    level_.GME_ID = 0;
    GME_CLIP = {};
    showArrows();
    // Registering the root's actions again runs the room's entry once more at the next tick.
    armRootFrames();
}

void Rooms::markIfComplete(int hotspot) {
    const LevelTables& tables = level_.tables();
    if (hotspot < 1 || hotspot > tables.hotspotCount) return;
    const auto k = static_cast<std::size_t>(hotspot);
    if (k >= tables.completion.size() || tables.completion[k].empty()) return;
    for (const auto& ref : tables.completion[k])
        if (level_.valueOf(ref) != 1) return;
    level_.COMPLETE_ARR[k] = 1;
}

}  // namespace latchkey::engine
