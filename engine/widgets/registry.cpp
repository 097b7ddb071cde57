// The registry of puzzle widget kinds: one line per kind. A new kind is its own file giving a
// reader, and its line here.
#include "engine/widgets/puzzle_widget.h"
#include "engine/level.h"
#include "engine/sheet/node.h"

namespace latchkey::engine {

// The readers, each in its kind's file.
WidgetPtr readWheelPuzzle(const SheetNode& data);
WidgetPtr readOrderPuzzle(const SheetNode& data);
WidgetPtr readTileSwapPuzzle(const SheetNode& data);
WidgetPtr readMatchingBoard(const SheetNode& data);
WidgetPtr readPictureBoard(const SheetNode& data);

// Built on the first call and shared afterwards. readWidget searches it from the top and lists the
// names in this order when a kind is unknown.
const std::vector<WidgetKind>& widgetKinds() {
    static const std::vector<WidgetKind> kinds{
        {"wheels", readWheelPuzzle},
        {"order", readOrderPuzzle},
        {"tileSwap", readTileSwapPuzzle},
        {"matchingBoard", readMatchingBoard},
        {"pictureBoard", readPictureBoard},
    };
    return kinds;
}

void armWidget(const WidgetPtr& widget, Level& level, const platform::ClipRef& closeup) {
    widget->arm(level, closeup);
    // Both references are weak, so the record on the clip keeps neither the widget nor the level
    // alive. Arming another widget on the same clip replaces the record.
    closeup->attached<ArmedWidget>() = {widget, level.weak_from_this()};
}

std::pair<std::shared_ptr<const PuzzleWidget>, std::shared_ptr<Level>> armedWidget(const platform::ClipRef& clip) {
    if (!clip) return {};
    const ArmedWidget& armed = clip->attached<ArmedWidget>();
    // Locking turns each weak reference into an owning one, so the pair stays valid while the
    // caller holds it. If either is gone, the caller gets two nulls, never half a pair.
    auto widget = armed.widget.lock();
    auto level = armed.level.lock();
    if (!widget || !level) return {};
    return {std::move(widget), std::move(level)};
}

WidgetPtr readWidget(const SheetNode& kindNode, const SheetNode& data) {
    const std::string kind = kindNode.text();
    std::string known;
    for (const WidgetKind& k : widgetKinds()) {
        if (kind == k.name) return k.read(data);
        // Builds the quoted list for the fault as the search goes, such as "wheels", "order"; it
        // is complete only when no kind matched.
        known += (known.empty() ? "\"" : ", \"") + std::string(k.name) + "\"";
    }
    kindNode.fail("unknown widget \"" + kind + "\" (known: " + known + ")");
}

}  // namespace latchkey::engine
