// Pressing an item in the panel: it opens the item's inspection window, or starts a drag in which
// the picture `called` follows the pointer 0.8 of the way each frame until the release, when the
// item's rule row judges the drop. Touching the stage edge cancels the drag at once.
#include "engine/level.h"

#include <variant>

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
constexpr double kFollow = 0.8;
}

void Level::PAN_DOWN_FUN(const ClipRef& pressed) {
    GME_DRAG_CLIP = pressed;
    GME_IN_WIN_PRESSED = false;
    GME_IN_WIN_NUM = 0;
    const int item = valuesOf(pressed).num;
    ClipRef window = GAME_LEVEL->child("IN_WIN_PAN");
    for (int n = 1; n < static_cast<int>(GME_IN_WIN_ARR.size()); ++n) {
        if (GME_IN_WIN_ARR[static_cast<std::size_t>(n)] != item || shell().homeDialogOpen()) continue;
        if (windowClosed() || window->currentFrame() == n) {
            GME_IN_WIN_PRESSED = true;
            GME_IN_WIN_NUM = n;
            break;
        }
    }
    if (GME_IN_WIN_PRESSED) {
        window->gotoAndStop(GME_IN_WIN_NUM);
        GAME_LEVEL->child("CloseBtn")->setVisible(true);
        return;
    }
    const auto i = static_cast<std::size_t>(item);
    const bool draggable = i < OBJECT_PROC_ARR.size() && !std::holds_alternative<NotDraggable>(OBJECT_PROC_ARR[i]);
    if (!draggable || shell().homeDialogOpen()) return;
    PAN_PRESSED = true;
    ClipRef called = GME_CAL_CLIP;
    called->gotoAndStop(item);
    const platform::Point at = called->parent()->pointerPosition();
    called->setPosition(at.x, at.y);
    called->setVisible(true);
    // With more pieces held the icon stays, showing the count.
    if (!multiPiece(item) || SameCount == 1) pressed->setVisible(false);
    GAME_LEVEL->addListener(ClipEvent::EveryFrame, key("PAN_ENTER_FUN"), clickHandler(&Level::PAN_ENTER_FUN));
    GAME_LEVEL->addListener(ClipEvent::PointerUp, key("PAN_UP_FUN"), clickHandler(&Level::PAN_UP_FUN));
}

void Level::PAN_ENTER_FUN() {
    if (!PAN_PRESSED) return;
    ClipRef called = GME_CAL_CLIP;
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

void Level::PAN_UP_FUN() {
    PAN_PRESSED = false;
    applyRule(valuesOf(GME_DRAG_CLIP).num);
    ClipRef called = GME_CAL_CLIP;
    called->gotoAndStop(1);
    called->setPosition(1000, 0);
    GAME_LEVEL->removeListener(ClipEvent::EveryFrame, key("PAN_ENTER_FUN"));
    GAME_LEVEL->removeListener(ClipEvent::PointerUp, key("PAN_UP_FUN"));
}

}  // namespace latchkey::engine
