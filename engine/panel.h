// The inventory panel and picking up: the icons md<i> laid out on the place markers nn<j> in panel
// order, the order rebuilt from the taken flags, a used-up item removed, the content CONT_MC scrolled
// by whole pages (panel_layout.h) under the input lock; objects offered in a scene and taken, a taken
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

    void armScrolling();     // SCROLL_FUN
    // At the start of play: the panel's clips taken, its icons armed and their homes kept.
    void start();
    void disarmIcons();
    void rebuildOrder();     // OBJECT_PROC_FUN
    void arrange();          // OBJ_ARRANGE_FUN
    void useUp(int item);    // OBJECT_SPLICE_FUN
    void scrollUp();         // Up_Arr_FUN
    void scrollDown();       // Down_Arr_FUN
    ClipRef icon(int item) const;  // md<i>
    bool multiPiece(int item) const;

    // Offering objects in a scene (SINGLE_OBJECT_PROC_FUN, MULTIPLE_OBJECT_PROC_FUN).
    void offerItems(const ClipRef& container, const std::vector<int>& items);
    void offerPieces(const ClipRef& container, const std::vector<int>& items,
                     const std::vector<std::vector<int>>& pieces);
    void takeItem(const ClipRef& object);   // S_CLIP_FUN
    void takePiece(const ClipRef& object);  // SM_CLIP_FUN
    void landItem();                        // zoomfun1
    void landPiece(int item);               // zoomfun2

    ClipRef GME_PAN_CLIP;  // CONT_MC of the panel
    ClipRef GME_CAL_CLIP;  // `called`, the picture that flies and is dragged

private:
    void armIcons();          // OBJECT_DRAG_FUN
    void keepIconHomes();     // OBJECT_INIT_FUN
    void scrollBy(double dy);
    void flyToPanel(int item, bool firstPiece);
    void showCount(const ClipRef& icon, int count);

    LevelContext& level_;
};

}  // namespace latchkey::engine
