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
// The drag's handlers on the level root (and the stage's root), attached and detached by these names.
constexpr const char* kFollowPointer = "followPointer";
constexpr const char* kReleased = "released";
constexpr const char* kPressedWhileCarrying = "pressedWhileCarrying";
constexpr const char* kReleasedElsewhere = "releasedElsewhere";
}

ItemDrag::ItemDrag(LevelContext& level) : level_(level) {
    const Numbered<RuleRow>& rows = level.tables().rules;
    rules_ = Numbered<ItemRule>(rows.count());
    for (int item = 1; item <= rows.count(); ++item) rules_.at(item) = readRule(rows.at(item)).rule;
}

ItemDrag::~ItemDrag() {
    if (releaseRoot_) releaseRoot_->removeListener(ClipEvent::PointerUp, level_.key(kReleasedElsewhere));
}

void ItemDrag::pressIcon(const ClipRef& pressed) {
    if (releaseAwaited_) cancelLostDrag();
    pressedIcon_ = pressed;
    const int item = valuesOf(pressed).num;
    if (level_.window().openFor(item)) return;
    const ItemRule* row = rule(item);
    const bool draggable = row && !std::holds_alternative<NotDraggable>(*row);
    if (!draggable || level_.shell().homeDialogOpen()) return;
    carrying_ = true;
    ClipRef called = level_.panel().carriedPicture();
    called->gotoAndStop(item);
    const platform::Point at = called->parent()->pointerPosition();
    called->setPosition(at.x, at.y);
    called->setVisible(true);
    // With more pieces held the icon stays, showing the count.
    if (!level_.panel().multiPiece(item) || level_.piecesHeld == 1) pressed->setVisible(false);
    level_.root()->addListener(ClipEvent::EveryFrame, level_.key(kFollowPointer),
                                   level_.clipHandler([](Level& level, const ClipRef&) { level.drag().followPointer(); }));
    level_.root()->addListener(ClipEvent::PointerUp, level_.key(kReleased),
                                   level_.clipHandler([](Level& level, const ClipRef&) { level.drag().dropItem(); }));
    level_.root()->addListener(ClipEvent::PointerDown, level_.key(kPressedWhileCarrying),
                                   level_.targetHandler([](Level& level, const ClipRef& target) {
                                       level.drag().pressWhileCarrying(target);
                                   }));
    // A release over what lies outside the level (the exit dialog) never reaches the level root; the
    // stage's root hears it after the level would have.
    releaseRoot_ = level_.root();
    while (releaseRoot_->parent()) releaseRoot_ = releaseRoot_->parent();
    releaseRoot_->addListener(ClipEvent::PointerUp, level_.key(kReleasedElsewhere),
                              level_.clipHandler([](Level& level, const ClipRef&) { level.drag().cancelLostDrag(); }));
    releaseAwaited_ = true;
}

void ItemDrag::pressWhileCarrying(const ClipRef& pressed) {
    // The press that picked the item up reaches the level root too, after the icon.
    for (ClipRef at = pressed; at; at = at->parent())
        if (at == pressedIcon_) return;
    cancelLostDrag();
}

// Without this the carried item would drop at the next release anywhere in the level, judged where its
// picture was left; a release that is also a tap on the Down arrow or a room arrow then closes the view
// whose animation, started by the drop under the input lock, was to lift the lock: no tap would be taken
// again. The item goes back to its place as at the stage edge, without a miss: nothing was tried.
void ItemDrag::cancelLostDrag() {
    if (!releaseAwaited_) return;
    carrying_ = false;
    if (pressedIcon_) pressedIcon_->setVisible(true);
    endDrag();
}

void ItemDrag::endDrag() {
    ClipRef called = level_.panel().carriedPicture();
    called->gotoAndStop(1);
    called->setPosition(1000, 0);
    level_.root()->removeListener(ClipEvent::EveryFrame, level_.key(kFollowPointer));
    level_.root()->removeListener(ClipEvent::PointerUp, level_.key(kReleased));
    level_.root()->removeListener(ClipEvent::PointerDown, level_.key(kPressedWhileCarrying));
    if (releaseRoot_) releaseRoot_->removeListener(ClipEvent::PointerUp, level_.key(kReleasedElsewhere));
    releaseRoot_ = {};
    releaseAwaited_ = false;
}

void ItemDrag::followPointer() {
    if (!carrying_) return;
    ClipRef called = level_.panel().carriedPicture();
    const platform::Point target = called->parent()->pointerPosition();
    const double x = called->x() + (target.x - called->x()) * kFollow;
    const double y = called->y() + (target.y - called->y()) * kFollow;
    called->setPosition(x, y);
    const platform::Point onStage = called->parent()->localToStage({x, y});
    if (onStage.x >= 800 || onStage.x <= 0 || onStage.y >= 480 || onStage.y <= 0) {
        // The picture touched the stage edge: the item goes back; the release still comes.
        carrying_ = false;
        called->gotoAndStop(1);
        called->setPosition(1000, 0);
        pressedIcon_->setVisible(true);
    }
}

void ItemDrag::dropItem() {
    carrying_ = false;
    applyRule(valuesOf(pressedIcon_).num);
    endDrag();
}

}  // namespace latchkey::engine
