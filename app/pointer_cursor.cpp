/*
 * Remembers whether the pointer's last reported position was over a clip wanting the hand, and
 * combines that with the game's input lock, the busy look winning.
 */
#include "app/pointer_cursor.h"

namespace latchkey::app {

void PointerCursor::moved(platform::Point p) {
    hand_ = false;
    // Walks up through the parents, so a plain child inside a hand clip still gives the hand.
    for (platform::ClipRef clip = session_.stage().hitTest(p); clip; clip = clip->parent())
        if (clip->pointerCursor()) hand_ = true;
}

platform::PointerLook PointerCursor::look() {
    using platform::PointerLook;
    if (busy_.busy(session_.game().inputLocked(), session_.loop().now())) return PointerLook::Busy;
    return hand_ ? PointerLook::Hand : PointerLook::Arrow;
}

}  // namespace latchkey::app
