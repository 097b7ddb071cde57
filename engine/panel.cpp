// The inventory panel: arming the icons md<i>, laying them out on the place markers nn<j> in panel
// order, rebuilding the order from the taken flags, removing a used-up item, and scrolling the
// content CONT_MC by whole pages (panel_layout.h) under the input lock.
#include "engine/level.h"
#include "engine/art_names.h"

#include <algorithm>

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
constexpr double kPageHeight = kPanelLayout.pageHeight;
constexpr platform::TimeMs kScrollMs = 500;
}  // namespace

ClipRef Level::icon(int item) const { return GME_PAN_CLIP->child(artnames::icon(item)); }

bool Level::multiPiece(int item) const {
    const auto i = static_cast<std::size_t>(item);
    return i < OBJECTTAKE_ARR.size() && OBJECTTAKE_ARR[i].size() > 2;
}

void Level::OBJECT_DRAG_FUN() {
    for (int i = 1; i <= GME_TOTAL; ++i) {
        ClipRef md = icon(i);
        valuesOf(md).count = 0;
        valuesOf(md).num = i;
        md->setPointerCursor(true);
        md->addListener(ClipEvent::PointerDown, key("PAN_DOWN_FUN"),
                        clipHandler([](Level& level, const ClipRef& pressed) { level.PAN_DOWN_FUN(pressed); }));
    }
}

void Level::detachPanelDrags() {
    for (int i = 1; i <= GME_TOTAL; ++i) icon(i)->removeListener(ClipEvent::PointerDown, key("PAN_DOWN_FUN"));
}

void Level::OBJECT_INIT_FUN() {
    for (int i = 1; i <= GME_TOTAL; ++i) {
        ClipRef md = icon(i);
        valuesOf(md).dx = md->x();
        valuesOf(md).dy = md->y();
    }
}

void Level::SCROLL_FUN() {
    ClipRef panel = GAME_LEVEL->child("PAN_MC");
    ClipRef up = panel->child("Up_Arr");
    ClipRef down = panel->child("Down_Arr");
    up->setPointerCursor(true);
    down->setPointerCursor(true);
    attachClick(up, "Up_Arr_FUN", &Level::Up_Arr_FUN);
    attachClick(down, "Down_Arr_FUN", &Level::Down_Arr_FUN);
}

void Level::OBJECT_PROC_FUN() {
    GME_ARRAY.clear();
    for (std::size_t i = 1; i < OBJECTTAKE_ARR.size(); ++i) {
        const int item = static_cast<int>(i);
        const auto& row = OBJECTTAKE_ARR[i];
        if (!multiPiece(item)) {
            if (row.size() > 1 && row[1] == 1) GME_ARRAY.insert(GME_ARRAY.begin(), item);
            continue;
        }
        const int held = static_cast<int>(std::count(row.begin() + 1, row.end(), 1));
        ClipRef md = icon(item);
        valuesOf(md).count = held;
        if (held >= 1) {
            GME_ARRAY.insert(GME_ARRAY.begin(), item);
            md->child(artnames::kPieceCount)->setVisible(true);
            md->child(artnames::kPieceCount)->setText(std::to_string(held));
        }
    }
    OBJ_ARRANGE_FUN();
}

void Level::OBJ_ARRANGE_FUN() {
    for (std::size_t j = 0; j < GME_ARRAY.size(); ++j) {
        const int item = GME_ARRAY[j];
        const ClipRef place = GME_PAN_CLIP->child(artnames::panelPlace(j));
        ClipRef md = icon(item);
        md->setPosition(place->x(), place->y());
        if (!multiPiece(item)) continue;
        // The count shows while some slot of the item's rule still waits for a piece.
        const auto i = static_cast<std::size_t>(item);
        const std::vector<int>* slots = nullptr;
        if (i < OBJECT_PROC_ARR.size()) {
            if (const auto* rule = std::get_if<PieceSlotRule>(&OBJECT_PROC_ARR[i])) slots = &rule->slotFlags;
            if (const auto* rule = std::get_if<SharedPieceRule>(&OBJECT_PROC_ARR[i])) slots = &rule->slotFlags;
        }
        const bool waiting = slots && std::any_of(slots->begin(), slots->end(), [this](int f) {
            return valueOf(FlagRef::flag(f)) == 0;
        });
        if (waiting) {
            md->child(artnames::kPieceCount)->setVisible(true);
            md->child(artnames::kPieceCount)->setText(std::to_string(SameCount));
        }
    }
}

void Level::OBJECT_SPLICE_FUN(int item) {
    const auto at = std::find(GME_ARRAY.begin(), GME_ARRAY.end(), item);
    if (at == GME_ARRAY.end()) return;
    ClipRef md = icon(item);
    md->setPosition(valuesOf(md).dx, valuesOf(md).dy);
    GME_ARRAY.erase(at);
    OBJ_ARRANGE_FUN();
}

void Level::Up_Arr_FUN() {
    const double y = GME_PAN_CLIP->y();
    if (!(y > tables_.scrollLowerBound)) return;
    DisabledFunc();
    services_.tweens.to(GME_PAN_CLIP, {std::nullopt, y - kPageHeight}, kScrollMs, platform::Ease::Default,
                        action(&Level::EnabledFunc));
}

void Level::Down_Arr_FUN() {
    const double y = GME_PAN_CLIP->y();
    if (!(y < 0)) return;
    DisabledFunc();
    services_.tweens.to(GME_PAN_CLIP, {std::nullopt, y + kPageHeight}, kScrollMs, platform::Ease::Default,
                        action(&Level::EnabledFunc));
}

}  // namespace latchkey::engine
