// The inventory panel: arming the icons, laying them out, rebuilding the order and scrolling (panel.h).
#include "engine/panel.h"

#include <algorithm>

#include "engine/art_names.h"
#include "engine/clip_values.h"
#include "engine/item_drag.h"
#include "engine/level.h"
#include "engine/tables/panel_layout.h"

namespace latchkey::engine {

using platform::ClipEvent;
using platform::ClipRef;

namespace {
constexpr double kPageHeight = kPanelLayout.pageHeight;
constexpr platform::TimeMs kScrollMs = 500;
// The handler a press on an icon starts a drag by, attached and detached by this name.
constexpr const char* kIconPressed = "iconPressed";
}  // namespace

ClipRef Panel::icon(int item) const { return content_->child(artnames::icon(item)); }

// This counts the piece marks an item has, taken or not, so an item of three pieces is multi-piece
// before its first is found. A number outside the table answers false.
bool Panel::multiPiece(int item) const {
    const FlagSet* pieces = level_.piecesTaken.find(item);
    return pieces && pieces->count() > 1;
}

void Panel::showCount(const ClipRef& icon, int count) {
    ClipRef text = icon->child(artnames::kPieceCount);
    text->setVisible(true);
    text->setText(std::to_string(count));
}

void Panel::start() {
    content_ = level_.root()->child(artnames::kInventoryPanel)->child(artnames::kPanelContent);
    carried_ = level_.root()->child(artnames::kCarriedPicture);
    armIcons();
    keepIconHomes();
}

void Panel::armIcons() {
    for (int i = 1; i <= level_.itemTotal; ++i) {
        ClipRef md = icon(i);
        // One handler serves all the icons and is given only the pressed clip, so the item number
        // is kept on the clip. The count of 0 tells takePiece that no piece has joined this icon
        // yet.
        valuesOf(md).count = 0;
        valuesOf(md).num = i;
        md->setPointerCursor(true);
        md->addListener(ClipEvent::PointerDown, level_.key(kIconPressed),
                        level_.clipHandler([](Level& level, const ClipRef& pressed) { level.drag().pressIcon(pressed); }));
    }
}

void Panel::disarmIcons() {
    for (int i = 1; i <= level_.itemTotal; ++i)
        icon(i)->removeListener(ClipEvent::PointerDown, level_.key(kIconPressed));
}

// This must run before arrange moves the icons onto their places, because useUp sends a spent icon
// back to the position kept here.
void Panel::keepIconHomes() {
    for (int i = 1; i <= level_.itemTotal; ++i) {
        ClipRef md = icon(i);
        valuesOf(md).dx = md->x();
        valuesOf(md).dy = md->y();
    }
}

void Panel::armScrolling() {
    ClipRef panel = level_.root()->child(artnames::kInventoryPanel);
    ClipRef up = panel->child(artnames::kScrollUp);
    ClipRef down = panel->child(artnames::kScrollDown);
    up->setPointerCursor(true);
    down->setPointerCursor(true);
    level_.attachClick(up, "scrollUpPressed", [](Level& level) { level.panel().scrollUp(); });
    level_.attachClick(down, "scrollDownPressed", [](Level& level) { level.panel().scrollDown(); });
}

// Each item held goes to the front, so the highest number ends up first: items 1, 3 and 4 taken
// give 4, 3, 1. Only the taken marks are read, so an item already used up would be listed again.
void Panel::rebuildOrder() {
    auto& order = level_.panelOrder;
    order.clear();
    for (int item = 1; item <= level_.piecesTaken.count(); ++item) {
        const FlagSet& pieces = level_.piecesTaken.at(item);
        if (!multiPiece(item)) {
            if (pieces.isSet(1)) order.insert(order.begin(), item);
            continue;
        }
        const int held = pieces.setCount();
        ClipRef md = icon(item);
        valuesOf(md).count = held;
        if (held >= 1) {
            order.insert(order.begin(), item);
            showCount(md, held);
        }
    }
    arrange();
}

void Panel::arrange() {

    // Entry j stands on place j, counted from 0. Icons missing from the order are not moved here,
    // which is why useUp sends its icon home itself.
    for (std::size_t j = 0; j < level_.panelOrder.size(); ++j) {
        const int item = level_.panelOrder[j];
        const ClipRef place = content_->child(artnames::panelPlace(j));
        ClipRef md = icon(item);
        md->setPosition(place->x(), place->y());
        if (!multiPiece(item)) continue;
        // The count shows while some slot of the item's rule still waits for a piece.
        const std::vector<int>* slots = nullptr;
        if (const ItemRule* row = level_.drag().rule(item)) {
            if (const auto* rule = std::get_if<PieceSlotRule>(row)) slots = &rule->slotFlags;
            if (const auto* rule = std::get_if<SharedPieceRule>(row)) slots = &rule->slotFlags;
        }
        // Without a rule of these two kinds, slots stays null and nothing waits. With slot flags 5
        // and 6 and only 5 set, the count is refreshed; once both are set, its text is left as it
        // was, not hidden.
        const bool waiting =
            slots && std::any_of(slots->begin(), slots->end(), [this](int f) { return !level_.flags.isSet(f); });
        if (waiting) showCount(md, level_.piecesHeld);
    }
}

void Panel::useUp(int item) {
    auto& order = level_.panelOrder;
    const auto at = std::find(order.begin(), order.end(), item);
    if (at == order.end()) return;
    ClipRef md = icon(item);
    md->setPosition(valuesOf(md).dx, valuesOf(md).dy);
    order.erase(at);
    arrange();
}

void Panel::scrollBy(double dy) {
    // The target is worked out from the current y, so the lock covers the whole tween: a second
    // press midway would start from a half-scrolled position and leave the content off its page
    // steps.
    level_.lockInput();
    level_.services().tweens.to(content_, {std::nullopt, content_->y() + dy}, kScrollMs,
                                platform::Ease::Default, level_.action([](Level& level) { level.unlockInput(); }));
}

void Panel::scrollUp() {
    // Scrolling up moves the content towards smaller y. The bound is compared with where the
    // content stands, not with where it will land.
    if (content_->y() > level_.tables().scrollLowerBound) scrollBy(-kPageHeight);
}

void Panel::scrollDown() {
    if (content_->y() < 0) scrollBy(kPageHeight);
}

}  // namespace latchkey::engine
