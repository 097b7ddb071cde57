// The inventory panel and picking up: the icons md<i> laid out on the place markers nn<j> in panel
// order, the order rebuilt from the taken flags, a used-up item removed, the content scrolled by
// whole pages (panel_layout.h) under the input lock; objects offered in a scene and taken, a taken
// object's picture flying to the panel. Pieces of the one multi-piece item share an icon that counts
// them.
#pragma once

#include <vector>

#include "engine/level_context.h"

namespace latchkey::engine {

class Panel {
public:
    using ClipRef = platform::ClipRef;

    explicit Panel(LevelContext& level) : level_(level) {}

    void armScrolling();
    // At the start of play: the panel's clips taken, its icons armed and their homes kept.
    void start();
    void disarmIcons();
    // The panel order from the pieces taken (a fresh play), laid out.
    void rebuildOrder();
    // The icons on their places in panel order.
    void arrange();
    // The item leaves the panel for good: its icon goes home, the others close up.
    void useUp(int item);
    void scrollUp();
    void scrollDown();
    ClipRef icon(int item) const;  // md<i>
    bool multiPiece(int item) const;

    // Offering objects in a scene: single items, and pieces of the multi-piece item.
    void offerItems(const ClipRef& container, const std::vector<int>& items);
    void offerPieces(const ClipRef& container, const std::vector<int>& items,
                     const std::vector<std::vector<int>>& pieces);
    void takeItem(const ClipRef& object);
    void takePiece(const ClipRef& object);
    // The flight of a taken item, or of the first piece of the multi-piece item, has landed.
    void landItem();
    void landPiece(int item);

    // The panel's scrolled content, which holds the icons and their places.
    const ClipRef& content() const { return content_; }
    // The picture that flies to the panel and follows the pointer in a drag.
    const ClipRef& carriedPicture() const { return carried_; }

private:
    void armIcons();
    void keepIconHomes();
    void scrollBy(double dy);
    void flyToPanel(int item, bool firstPiece);
    void showCount(const ClipRef& icon, int count);

    LevelContext& level_;
    ClipRef content_;
    ClipRef carried_;
};

}  // namespace latchkey::engine
