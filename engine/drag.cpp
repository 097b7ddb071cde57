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

ItemDrag::~ItemDrag() {
    if (releaseRoot_) releaseRoot_->removeListener(ClipEvent::PointerUp, level_.key("PAN_UP_ELSEWHERE"));
}

void ItemDrag::pressIcon(const ClipRef& pressed) {
    if (releaseAwaited_) cancelLostDrag();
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
    level_.GAME_LEVEL->addListener(ClipEvent::PointerDown, level_.key("PAN_LOST_FUN"),
                                   level_.targetHandler([](Level& level, const ClipRef& target) {
                                       level.drag().pressWhileCarrying(target);
                                   }));
    // A release over what lies outside the level (the exit dialog) never reaches the level root; the
    // stage's root hears it after the level would have.
    releaseRoot_ = level_.GAME_LEVEL;
    while (releaseRoot_->parent()) releaseRoot_ = releaseRoot_->parent();
    releaseRoot_->addListener(ClipEvent::PointerUp, level_.key("PAN_UP_ELSEWHERE"),
                              level_.clipHandler([](Level& level, const ClipRef&) { level.drag().cancelLostDrag(); }));
    releaseAwaited_ = true;
}

void ItemDrag::pressWhileCarrying(const ClipRef& pressed) {
    // The press that picked the item up reaches the level root too, after the icon.
    for (ClipRef at = pressed; at; at = at->parent())
        if (at == GME_DRAG_CLIP) return;
    cancelLostDrag();
}

// Without this the carried item would drop at the next release anywhere in the level, judged where its
// picture was left; a release that is also a tap on the Down arrow or a room arrow then closes the view
// whose animation, started by the drop under the input lock, was to lift the lock: no tap would be taken
// again. The item goes back to its place as at the stage edge, without a miss: nothing was tried.
void ItemDrag::cancelLostDrag() {
    if (!releaseAwaited_) return;
    PAN_PRESSED = false;
    if (GME_DRAG_CLIP) GME_DRAG_CLIP->setVisible(true);
    endDrag();
}

void ItemDrag::endDrag() {
    ClipRef called = level_.panel().GME_CAL_CLIP;
    called->gotoAndStop(1);
    called->setPosition(1000, 0);
    level_.GAME_LEVEL->removeListener(ClipEvent::EveryFrame, level_.key("PAN_ENTER_FUN"));
    level_.GAME_LEVEL->removeListener(ClipEvent::PointerUp, level_.key("PAN_UP_FUN"));
    level_.GAME_LEVEL->removeListener(ClipEvent::PointerDown, level_.key("PAN_LOST_FUN"));
    if (releaseRoot_) releaseRoot_->removeListener(ClipEvent::PointerUp, level_.key("PAN_UP_ELSEWHERE"));
    releaseRoot_ = {};
    releaseAwaited_ = false;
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
    endDrag();
}

}  // namespace latchkey::engine
