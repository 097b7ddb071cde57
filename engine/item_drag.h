// Pressing an item in the panel, dragging its picture and judging the drop by the item's typed rule
// row (the item-use rules).
#pragma once

#include <vector>

#include "engine/level_context.h"
#include "engine/rule_rows.h"

namespace latchkey::engine {

class ItemDrag {
public:
    using ClipRef = platform::ClipRef;

    explicit ItemDrag(LevelContext& level);

    void pressIcon(const ClipRef& icon);  // PAN_DOWN_FUN
    void followPointer();                 // PAN_ENTER_FUN
    void dropItem();                      // PAN_UP_FUN
    void applyRule(int item);             // the operation of the item's dropKind
    // On Load: every item of the panel that a use left hidden in its place (its row has more places,
    // or never uses it up, and one of its flags is set) is hidden again, as play left it.
    void hideItemsKeptAfterUse();
    void sendSubClipBack();               // ObjDiffercall

    ClipRef GME_DRAG_CLIP;  // the icon pressed last
    bool PAN_PRESSED = false;
    std::vector<ItemRule> OBJECT_PROC_ARR;  // typed rule rows by item

private:
    LevelContext& level_;
};

}  // namespace latchkey::engine
