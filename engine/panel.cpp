// The inventory panel: arming the icons, laying them out, rebuilding the order and scrolling (panel.h).
#include "engine/panel.h"

#include <algorithm>

#include "engine/art_names.h"
#include "engine/clip_values.h"
#include "engine/item_drag.h"
#include "engine/level.h"
#include "engine/tables/panel_layout.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
constexpr double kPageHeight = kPanelLayout.pageHeight;
constexpr platform::TimeMs kScrollMs = 500;
}  // namespace

ClipRef Panel::icon(int item) const { return GME_PAN_CLIP->child(artnames::icon(item)); }

bool Panel::multiPiece(int item) const {
    const auto i = static_cast<std::size_t>(item);
    return i < level_.OBJECTTAKE_ARR.size() && level_.OBJECTTAKE_ARR[i].size() > 2;
}

void Panel::showCount(const ClipRef& icon, int count) {
    ClipRef text = icon->child(artnames::kPieceCount);
    text->setVisible(true);
    text->setText(std::to_string(count));
}

void Panel::start() {
    GME_PAN_CLIP = level_.GAME_LEVEL->child("PAN_MC")->child("CONT_MC");
    GME_CAL_CLIP = level_.GAME_LEVEL->child("called");
    armIcons();
    keepIconHomes();
}

void Panel::armIcons() {
    for (int i = 1; i <= level_.GME_TOTAL; ++i) {
        ClipRef md = icon(i);
        valuesOf(md).count = 0;
        valuesOf(md).num = i;
        md->setPointerCursor(true);
        md->addListener(ClipEvent::PointerDown, level_.key("PAN_DOWN_FUN"),
                        level_.clipHandler([](Level& level, const ClipRef& pressed) { level.drag().pressIcon(pressed); }));
    }
}

void Panel::disarmIcons() {
    for (int i = 1; i <= level_.GME_TOTAL; ++i)
        icon(i)->removeListener(ClipEvent::PointerDown, level_.key("PAN_DOWN_FUN"));
}

void Panel::keepIconHomes() {
    for (int i = 1; i <= level_.GME_TOTAL; ++i) {
        ClipRef md = icon(i);
        valuesOf(md).dx = md->x();
        valuesOf(md).dy = md->y();
    }
}

void Panel::armScrolling() {
    ClipRef panel = level_.GAME_LEVEL->child("PAN_MC");
    ClipRef up = panel->child("Up_Arr");
    ClipRef down = panel->child("Down_Arr");
    up->setPointerCursor(true);
    down->setPointerCursor(true);
    level_.attachClick(up, "Up_Arr_FUN", [](Level& level) { level.panel().scrollUp(); });
    level_.attachClick(down, "Down_Arr_FUN", [](Level& level) { level.panel().scrollDown(); });
}

void Panel::rebuildOrder() {
    auto& order = level_.GME_ARRAY;
    order.clear();
    for (std::size_t i = 1; i < level_.OBJECTTAKE_ARR.size(); ++i) {
        const int item = static_cast<int>(i);
        const auto& row = level_.OBJECTTAKE_ARR[i];
        if (!multiPiece(item)) {
            if (row.size() > 1 && row[1] == 1) order.insert(order.begin(), item);
            continue;
        }
        const int held = static_cast<int>(std::count(row.begin() + 1, row.end(), 1));
        ClipRef md = icon(item);
        valuesOf(md).count = held;
        if (held >= 1) {
            order.insert(order.begin(), item);
            showCount(md, held);
        }
    }
    arrange();
}

void Panel::arrange() {
    const auto& rules = level_.drag().OBJECT_PROC_ARR;
    for (std::size_t j = 0; j < level_.GME_ARRAY.size(); ++j) {
        const int item = level_.GME_ARRAY[j];
        const ClipRef place = GME_PAN_CLIP->child(artnames::panelPlace(j));
        ClipRef md = icon(item);
        md->setPosition(place->x(), place->y());
        if (!multiPiece(item)) continue;
        // The count shows while some slot of the item's rule still waits for a piece.
        const auto i = static_cast<std::size_t>(item);
        const std::vector<int>* slots = nullptr;
        if (i < rules.size()) {
            if (const auto* rule = std::get_if<PieceSlotRule>(&rules[i])) slots = &rule->slotFlags;
            if (const auto* rule = std::get_if<SharedPieceRule>(&rules[i])) slots = &rule->slotFlags;
        }
        const bool waiting = slots && std::any_of(slots->begin(), slots->end(), [this](int f) {
            return level_.valueOf(FlagRef::flag(f)) == 0;
        });
        if (waiting) showCount(md, level_.SameCount);
    }
}

void Panel::useUp(int item) {
    auto& order = level_.GME_ARRAY;
    const auto at = std::find(order.begin(), order.end(), item);
    if (at == order.end()) return;
    ClipRef md = icon(item);
    md->setPosition(valuesOf(md).dx, valuesOf(md).dy);
    order.erase(at);
    arrange();
}

void Panel::scrollBy(double dy) {
    level_.lockInput();
    level_.services().tweens.to(GME_PAN_CLIP, {std::nullopt, GME_PAN_CLIP->y() + dy}, kScrollMs,
                                platform::Ease::Default, level_.action([](Level& level) { level.unlockInput(); }));
}

void Panel::scrollUp() {
    if (GME_PAN_CLIP->y() > level_.tables().scrollLowerBound) scrollBy(-kPageHeight);
}

void Panel::scrollDown() {
    if (GME_PAN_CLIP->y() < 0) scrollBy(kPageHeight);
}

}  // namespace latchkey::engine
