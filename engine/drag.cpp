// Pressing an item in the panel: it opens the item's inspection window, or starts a drag in which
// the picture `called` follows the pointer 0.8 of the way each frame until the release, when the
// item's rule row judges the drop. Touching the stage edge cancels the drag at once.
#include "engine/item_drag.h"

#include <variant>

#include "engine/clip_values.h"
#include "engine/inspection_window.h"
#include "engine/level.h"
#include "engine/panel.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
constexpr double kFollow = 0.8;
}

ItemDrag::ItemDrag(LevelContext& level) : level_(level) {
    const auto& rows = level.tables().rules;
    OBJECT_PROC_ARR.reserve(rows.size());
    for (const auto& row : rows) OBJECT_PROC_ARR.push_back(readRule(row).rule);
}

void ItemDrag::pressIcon(const ClipRef& pressed) {
    GME_DRAG_CLIP = pressed;
    const int item = valuesOf(pressed).num;
    if (level_.window().openFor(item)) return;
    const auto i = static_cast<std::size_t>(item);
    const bool draggable = i < OBJECT_PROC_ARR.size() && !std::holds_alternative<NotDraggable>(OBJECT_PROC_ARR[i]);
    if (!draggable || level_.shell().homeDialogOpen()) return;
    PAN_PRESSED = true;
    ClipRef called = level_.panel().GME_CAL_CLIP;
    called->gotoAndStop(item);
    const platform::Point at = called->parent()->pointerPosition();
    called->setPosition(at.x, at.y);
    called->setVisible(true);
    // With more pieces held the icon stays, showing the count.
    if (!level_.panel().multiPiece(item) || level_.SameCount == 1) pressed->setVisible(false);
    level_.GAME_LEVEL->addListener(ClipEvent::EveryFrame, level_.key("PAN_ENTER_FUN"),
                                   level_.clipHandler([](Level& level, const ClipRef&) { level.drag().followPointer(); }));
    level_.GAME_LEVEL->addListener(ClipEvent::PointerUp, level_.key("PAN_UP_FUN"),
                                   level_.clipHandler([](Level& level, const ClipRef&) { level.drag().dropItem(); }));
}

void ItemDrag::followPointer() {
    if (!PAN_PRESSED) return;
    ClipRef called = level_.panel().GME_CAL_CLIP;
    const platform::Point target = called->parent()->pointerPosition();
    const double x = called->x() + (target.x - called->x()) * kFollow;
    const double y = called->y() + (target.y - called->y()) * kFollow;
    called->setPosition(x, y);
    const platform::Point onStage = called->parent()->localToStage({x, y});
    if (onStage.x >= 800 || onStage.x <= 0 || onStage.y >= 480 || onStage.y <= 0) {
        // The picture touched the stage edge: the item goes back; the release still comes.
        PAN_PRESSED = false;
        called->gotoAndStop(1);
        called->setPosition(1000, 0);
        GME_DRAG_CLIP->setVisible(true);
    }
}

void ItemDrag::dropItem() {
    PAN_PRESSED = false;
    applyRule(valuesOf(GME_DRAG_CLIP).num);
    ClipRef called = level_.panel().GME_CAL_CLIP;
    called->gotoAndStop(1);
    called->setPosition(1000, 0);
    level_.GAME_LEVEL->removeListener(ClipEvent::EveryFrame, level_.key("PAN_ENTER_FUN"));
    level_.GAME_LEVEL->removeListener(ClipEvent::PointerUp, level_.key("PAN_UP_FUN"));
}

}  // namespace latchkey::engine
