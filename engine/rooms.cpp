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

Rooms::Rooms(LevelContext& level) : level_(level), arrowTargets_(level.tables().buttonLabels) {}

void Rooms::resetArrowTargets() { arrowTargets_ = level_.tables().buttonLabels; }

ClipRef Rooms::roomClip(int room) const { return level_.root()->child(artnames::room(room)); }

int Rooms::roomShown() const {
    const int room = level_.root()->currentFrame() - 1;
    return room >= 1 && room <= level_.tables().roomCount ? room : 0;
}

void Rooms::armRootFrames() {
    const ClipRef& root = level_.root();
    root->setFrameAction(1, level_.action([](Level& level) { level.showStartPage(); }));
    const auto labels = root->labelMap();
    for (int room = 1; room <= level_.tables().roomCount; ++room) {
        auto it = labels.find("a" + std::to_string(room));
        if (it == labels.end()) continue;
        root->setFrameAction(it->second, level_.action([room](Level& level) { level.rooms().enterRoom(room); }));
    }
    if (auto final = root->frameOfLabel(artnames::kResultPage))
        root->setFrameAction(*final, level_.action([](Level& level) { level.hud().showResultPage(); }));
}

namespace {

using artnames::kArrowButtons;
using artnames::kCloseButton;

// The art name of an arrow's button; kArrowButtons lists them in the order of kAllArrows.
const char* arrowButton(Arrow a) { return kArrowButtons[static_cast<std::size_t>(a)]; }

// The handler a hotspot opens its close-up by, attached and detached by this name.
constexpr const char* kHotspotPressed = "hotspotPressed";

}  // namespace

void Rooms::takeArrows() {
    const ClipRef& root = level_.root();
    for (const Arrow a : kAllArrows) arrows_[a] = root->child(arrowButton(a));
}

void Rooms::enterRoom(int room) {
    level_.root()->gotoAndStop("a" + std::to_string(room));
    level_.roomFrame = level_.root()->currentFrame();
    showArrows();
    const ClipRef clip = roomClip(room);
    const RoomTable* data = level_.tables().rooms.find(room);
    if (level_.openHotspot > 0) {
        // A close-up was open when the level was saved: Load reopens it.
        openClip_ = clip->child(artnames::hotspot(level_.openHotspot));
        reopenCloseup();
    } else if (data) {
        armHotspots(clip, data->firstHotspot, data->lastHotspot);
    }
    setUpRoomScripts(room);
    if (data) level_.panel().offerItems(clip, data->roomItems);
    level_.hud().armButtons();
}

void Rooms::setUpRoomScripts(int room) {
    const RoomTable* data = level_.tables().rooms.find(room);
    if (!data) return;
    const ClipRef clip = roomClip(room);
    for (int k : data->setups) level_.scripts().setUp(k, clip);
}

void Rooms::armArrows() {
    for (const Arrow a : kAllArrows) {
        const ClipRef& button = arrows_[a];
        button->setPointerCursor(true);
        valuesOf(button).num = arrowNumber(a);
        button->addListener(ClipEvent::Click, level_.key("arrowPressed"),
                           level_.clipHandler([](Level& level, const ClipRef& pressed) {
                               level.rooms().pressArrow(valuesOf(pressed).num);
                           }));
    }
}

void Rooms::pressArrow(int num) {
    // Right and left lead to another room, down out of the close-up; up does nothing of its own.
    if (num == arrowNumber(Arrow::Right) || num == arrowNumber(Arrow::Left)) {
        level_.openHotspot = 0;
        if (const ButtonLabelRow* targets = arrowTargets_.find(level_.roomFrame)) {
            const std::string& target = (*targets)[num == arrowNumber(Arrow::Right) ? Arrow::Right : Arrow::Left];
            if (!target.empty()) level_.root()->gotoAndStop(target);
        }
    } else if (num == arrowNumber(Arrow::Down)) {
        zoomOut();
    }
}

bool Rooms::arrowShown(Arrow a, int frame, int open) const {
    const ButtonRow* row = level_.arrowsByFrame.find(frame);
    // Left, right and up by the frame's row while no close-up is open; down (out of it) while one is.
    return a != Arrow::Down ? open == 0 && row && (*row)[a] == 1 : open >= 1;
}

void Rooms::showArrows() {
    const int open = level_.openHotspot;
    // The arrows kept at construction are the start page's, where there are none: the room entered by
    // Play or Load has none to set until the start of play takes them again, right after.
    for (const Arrow a : kAllArrows)
        if (arrows_[a]) arrows_[a]->setVisible(arrowShown(a, level_.roomFrame, open));
    // In a close-up the views named stay named: closing it shows the same room again.
    if (open == 0) nameViewsAhead();
    ClipRef close = level_.root()->child(kCloseButton);
    // An open window loses its close button here until its item is pressed again; a window whose item
    // is used up keeps it, as nothing could bring it back.
    if (!level_.window().usedItsItemUp()) close->setVisible(false);
    close->setPointerCursor(true);
    level_.attachClick(close, "closePressed", [](Level& level) { level.window().close(); });
}

void Rooms::nameViewsAhead() {
    platform::Stage* stage = level_.root()->stage();
    if (!stage) return;
    // The rooms the shown left and right arrows lead to.
    std::vector<std::string> next;
    if (const ButtonLabelRow* targets = arrowTargets_.find(level_.roomFrame))
        for (const Arrow a : {Arrow::Right, Arrow::Left})
            if (arrowShown(a, level_.roomFrame, 0) && !(*targets)[a].empty()) next.push_back((*targets)[a]);
    std::vector<platform::Stage::ViewAhead> views = roomsAhead(next, {});
    // The close-ups the room's hotspots not yet finished open, as openCloseup shows them: the hotspot
    // on its close-up frame in front of the room, the arrows of a close-up.
    const int room = roomShown();
    if (const RoomTable* data = level_.tables().rooms.find(room)) {
        const ClipRef clip = roomClip(room);
        for (int k = data->firstHotspot; k <= data->lastHotspot; ++k) {
            if (level_.finishedHotspots.isSet(k)) continue;
            ClipRef hotspot = clip->child(artnames::hotspot(k));
            if (!hotspot) continue;
            platform::Stage::ViewAhead view{hotspot, 2, {}, {}, true};
            for (const Arrow a : kAllArrows)
                if (arrows_[a]) view.others.push_back({arrows_[a], arrowShown(a, level_.roomFrame, k)});
            views.push_back(std::move(view));
        }
    }
    stage->nameViewsAhead(std::move(views));
}

void Rooms::nameRoomsAhead(const std::vector<std::string>& labels,
                           const std::vector<platform::Stage::ChildAhead>& alsoSet) {
    if (platform::Stage* stage = level_.root()->stage()) stage->nameViewsAhead(roomsAhead(labels, alsoSet));
}

std::vector<platform::Stage::ViewAhead> Rooms::roomsAhead(const std::vector<std::string>& labels,
                                                          const std::vector<platform::Stage::ChildAhead>& alsoSet) const {
    const ClipRef& root = level_.root();
    std::vector<platform::Stage::ViewAhead> views;
    for (const std::string& label : labels) {
        const auto at = root->frameOfLabel(label);
        if (!at || *at == root->currentFrame()) continue;
        // What entering the room sets there (showArrows), so that its picture painted ahead is the one
        // it will show: its arrows by its row, no close-up open, the window's close button hidden.
        platform::Stage::ViewAhead view{root, *at, alsoSet, {}, false};
        for (const Arrow a : kAllArrows) view.children.push_back({arrowButton(a), arrowShown(a, *at, 0), {}});
        if (!level_.window().usedItsItemUp()) view.children.push_back({kCloseButton, false, {}});
        views.push_back(std::move(view));
    }
    return views;
}

void Rooms::armHotspots(const ClipRef& room, int first, int last) {
    if (level_.openHotspot != 0) return;
    for (int k = first; k <= last; ++k) {
        ClipRef hotspot = room->child(artnames::hotspot(k));
        hotspot->stop();
        valuesOf(hotspot).num = k;
        valuesOf(hotspot).ind = room->childIndex(hotspot);
        markIfComplete(k);
        const bool finished = level_.finishedHotspots.isSet(k);
        hotspot->setPointerCursor(!finished);
        if (finished) {
            hotspot->removeListener(ClipEvent::Click, level_.key(kHotspotPressed));
        } else {
            hotspot->addListener(ClipEvent::Click, level_.key(kHotspotPressed),
                                 level_.clipHandler([](Level& level, const ClipRef& pressed) {
                                     level.rooms().openCloseup(pressed);
                                 }));
        }
    }
}

void Rooms::openCloseup(const ClipRef& hotspot) {
    openClip_ = hotspot;
    hotspot->setPointerCursor(false);
    hotspot->removeListener(ClipEvent::Click, level_.key(kHotspotPressed));
    hotspot->gotoAndStop(2);
    level_.openHotspot = valuesOf(hotspot).num;
    level_.openHotspotDepth = valuesOf(hotspot).ind;
    ClipRef parent = hotspot->parent();
    parent->bringToFront(hotspot);
    showArrows();
}

void Rooms::reopenCloseup() {
    openClip_->setPointerCursor(false);
    openClip_->removeListener(ClipEvent::Click, level_.key(kHotspotPressed));
    valuesOf(openClip_).num = level_.openHotspot;
    valuesOf(openClip_).ind = level_.openHotspotDepth;
    openClip_->gotoAndStop(2);
    ClipRef parent = openClip_->parent();
    parent->bringToFront(openClip_);
    showArrows();
}

void Rooms::zoomOut() {
    if (subView_) {
        // Back from the sub-view to the close-up's first state, whose action re-arms it.
        ClipRef closeup = subView_;
        closeup->gotoAndStop("a1");
        subView_ = {};
        return;
    }
    ClipRef hotspot = openClip_;
    hotspot->parent()->setChildIndex(hotspot, level_.openHotspotDepth);
    // The closed state's action runs while the close-up still counts as open, as the room sees it.
    hotspot->gotoAndStop(1);
    level_.openHotspot = 0;
    level_.openHotspotDepth = 0;
    openClip_ = {};
    showArrows();
    // Registering the root's actions again runs the room's entry once more at the next tick.
    armRootFrames();
}

void Rooms::markIfComplete(int hotspot) {
    const LevelTables& tables = level_.tables();
    if (hotspot < 1 || hotspot > tables.hotspotCount) return;
    const auto* refs = tables.completion.find(hotspot);
    if (!refs || refs->empty()) return;
    for (const auto& ref : *refs)
        if (level_.valueOf(ref) != 1) return;
    level_.finishedHotspots.raise(hotspot);
}

}  // namespace latchkey::engine
