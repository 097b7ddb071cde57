// Pressing an item in the panel, dragging its picture and judging the drop by the item's typed rule
// row (the item-use rules).
#pragma once

#include <vector>

#include "engine/level_context.h"
#include "engine/tables/flag_set.h"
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

    void pressIcon(const ClipRef& icon);
    void followPointer();  // each frame of a drag
    void dropItem();       // the release that ends it
    // A press while an item is still carried means the release that should have dropped it never
    // reached the level (it came over the exit dialog, or the app lost the screen mid-drag).
    void pressWhileCarrying(const ClipRef& pressed);
    void cancelLostDrag();
    void applyRule(int item);             // the operation of the item's dropKind
    // On Load: every item of the panel that a use left hidden in its place (its row has more places,
    // or never uses it up, and one of its flags is set) is hidden again, as play left it.
    void hideItemsKeptAfterUse();
    // A placed item's sub-clip that played goes back to its first state, and input is on again.
    void sendSubClipBack();

    // The icon pressed last.
    const ClipRef& pressedIcon() const { return pressedIcon_; }
    // An item's picture follows the pointer.
    bool carrying() const { return carrying_; }
    // The typed rule row of the item, null for a number the level has no item of.
    const ItemRule* rule(int item) const { return rules_.find(item); }

private:
    void endDrag();

    LevelContext& level_;
    ClipRef pressedIcon_;
    bool carrying_ = false;
    Numbered<ItemRule> rules_;
    bool releaseAwaited_ = false;  // the drag's handlers are on the level root
    ClipRef releaseRoot_;          // the top of the display list the level root lay in at the press
};

}  // namespace latchkey::engine
