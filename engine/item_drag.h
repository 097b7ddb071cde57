// Pressing an item in the panel, dragging its picture and judging the drop by the item's typed rule
// row (the item-use rules).
#pragma once

#include <vector>

#include "engine/level_context.h"
#include "engine/tables/rule_rows.h"

namespace latchkey::engine {

class ItemDrag {
public:
    using ClipRef = platform::ClipRef;

    explicit ItemDrag(LevelContext& level);
    // A level left while an item is carried takes its listener off the stage's root, which outlives it.
    ~ItemDrag();
    ItemDrag(const ItemDrag&) = delete;
    ItemDrag& operator=(const ItemDrag&) = delete;

    void pressIcon(const ClipRef& icon);  // PAN_DOWN_FUN
    void followPointer();                 // PAN_ENTER_FUN
    void dropItem();                      // PAN_UP_FUN
    // A press while an item is still carried means the release that should have dropped it never
    // reached the level (it came over the exit dialog, or the app lost the screen mid-drag).
    void pressWhileCarrying(const ClipRef& pressed);
    void cancelLostDrag();
    void applyRule(int item);             // the operation of the item's dropKind
    // On Load: every item of the panel that a use left hidden in its place (its row has more places,
    // or never uses it up, and one of its flags is set) is hidden again, as play left it.
    void hideItemsKeptAfterUse();
    void sendSubClipBack();               // ObjDiffercall

    ClipRef GME_DRAG_CLIP;  // the icon pressed last
    bool PAN_PRESSED = false;
    std::vector<ItemRule> OBJECT_PROC_ARR;  // typed rule rows by item

private:
    void endDrag();

    LevelContext& level_;
    bool releaseAwaited_ = false;  // the drag's handlers are on the level root
    ClipRef releaseRoot_;          // the top of the display list the level root lay in at the press
};

}  // namespace latchkey::engine
