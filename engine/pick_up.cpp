// Offering objects in a scene and taking them: a taken object vanishes, its picture flies to the
// panel (to the level's flight target) and the item takes the first place. Pieces of the one
// multi-piece item share an icon that counts them.
#include "engine/panel.h"

#include "engine/art_names.h"
#include "engine/clip_values.h"
#include "engine/inspection_window.h"
#include "engine/level.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
constexpr platform::TimeMs kPanelHomeMs = 200;
constexpr platform::TimeMs kFlightMs = 500;

bool pieceTaken(const ProgressState& state, int item, int piece) { return state.isSet(FlagRef::item(item, piece)); }
}  // namespace

void Panel::offerItems(const ClipRef& container, const std::vector<int>& items) {
    for (int item : items) {
        ClipRef object = container->child(artnames::object(item, 0));
        if (pieceTaken(level_, item, 1)) {
            object->setVisible(false);
            continue;
        }
        object->setPointerCursor(true);
        // The click handler passes on only the pressed clip, so takeItem reads the item number
        // back from here.
        valuesOf(object).num = item;
        object->addListener(ClipEvent::Click, level_.key("itemPressed"),
                            level_.clipHandler([](Level& level, const ClipRef& pressed) { level.panel().takeItem(pressed); }));
    }
}

void Panel::offerPieces(const ClipRef& container, const std::vector<int>& items,
                        const std::vector<std::vector<int>>& pieces) {
    // The lists run in parallel, pieces[j] belonging to items[j]. The loop ends with the shorter
    // one, so an item without a piece list is not offered.
    for (std::size_t j = 0; j < items.size() && j < pieces.size(); ++j) {
        const int item = items[j];
        for (int piece : pieces[j]) {
            ClipRef object = container->child(artnames::object(item, piece));
            if (pieceTaken(level_, item, piece)) {
                object->setVisible(false);
                continue;
            }
            object->setPointerCursor(true);
            valuesOf(object).num = item;
            object->addListener(
                ClipEvent::Click, level_.key("piecePressed"),
                level_.clipHandler([](Level& level, const ClipRef& pressed) { level.panel().takePiece(pressed); }));
        }
    }
}

void Panel::flyToPanel(int item, bool firstPiece) {
    ClipRef called = carried_;
    called->gotoAndStop(item);
    // The pointer is read in the parent's coordinates, the space setPosition works in, so the
    // picture starts under the pointer.
    const platform::Point at = called->parent()->pointerPosition();
    called->setPosition(at.x, at.y);
    called->setVisible(true);
    auto& tweens = level_.services().tweens;
    // The content is back at y 0 after 200 ms, well before the 500 ms flight ends, so the panel
    // has come to rest when the landing arranges it.
    tweens.to(content_, {std::nullopt, 0.0}, kPanelHomeMs, platform::Ease::Default);
    auto landed = level_.action([firstPiece, item](Level& level) {
        if (firstPiece)
            level.panel().landPiece(item);
        else
            level.panel().landItem();
    });
    tweens.to(called, {level_.tables().flightX, level_.tables().flightY}, kFlightMs, platform::Ease::SineIn,
              std::move(landed));
}

void Panel::takeItem(const ClipRef& object) {
    const int item = valuesOf(object).num;
    object->setVisible(false);
    FlagSet* pieces = level_.piecesTaken.find(item);
    if (!pieces || !pieces->has(1)) return;
    // The mark is raised before the window is asked about an emptied item, so this object already
    // counts as taken there. The item joins the order after that, and its icon moves to the first
    // place when landItem arranges the panel.
    pieces->raise(1);
    level_.window().useUpEmptiedItem();
    level_.panelOrder.insert(level_.panelOrder.begin(), item);
    // The single item's flight leaves input on.
    flyToPanel(item, false);
}

void Panel::landItem() {
    carried_->setPosition(1000, 800);
    level_.unlockInput();
    arrange();
}

void Panel::takePiece(const ClipRef& object) {
    const int item = valuesOf(object).num;
    const std::string& name = object->name();
    const auto underscore = name.rfind('_');
    // The piece number is read from the clip's name: one ending in "_2" gives 2. Without an
    // underscore it is 0, which has() refuses because marks are numbered from 1; the object is
    // hidden all the same.
    const int piece = underscore == std::string::npos ? 0 : std::atoi(name.c_str() + underscore + 1);
    object->setVisible(false);
    FlagSet* pieces = level_.piecesTaken.find(item);
    if (!pieces || !pieces->has(piece)) return;
    ClipRef md = icon(item);
    // The first piece finds both counts at 0 and gets the flight and a place in the order. Setting
    // both to 1 sends the next piece past this branch, where the count becomes 2 and the order
    // stays as it is.
    if (valuesOf(md).count == 0 && level_.piecesHeld == 0) {
        valuesOf(md).count = 1;
        level_.piecesHeld = 1;
        pieces->raise(piece);
        md->setVisible(true);
        level_.window().useUpEmptiedItem();
        level_.panelOrder.insert(level_.panelOrder.begin(), item);
        // The lock lasts until landPiece runs at the end of the flight. Meanwhile the step counts
        // as under way, so a save holds the progress from before this piece.
        level_.lockInput();
        flyToPanel(item, true);
        showCount(md, level_.piecesHeld);
        return;
    }
    // Further pieces join the icon already in the panel: no flight, no new place.
    pieces->raise(piece);
    level_.piecesHeld += 1;
    md->setVisible(true);
    level_.window().useUpEmptiedItem();
    showCount(md, level_.piecesHeld);
}

void Panel::landPiece(int item) {
    carried_->setPosition(1000, 800);
    level_.unlockInput();
    // The count is written here as well because arrange refreshes it only while a slot still waits
    // for a piece.
    showCount(icon(item), level_.piecesHeld);
    arrange();
}

}  // namespace latchkey::engine
