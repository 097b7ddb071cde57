// The order-puzzle widget: buttons c<i> pressed in the order of the level's sequence. Each press is
// highlighted for a moment under the input lock; after L presses the puzzle is solved when every
// press matched (and the gate held), else it starts over (unless the instance keeps its count).
#include "engine/level.h"
#include "engine/script_variants.h"

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
std::string orderKey(const OrderPuzzle& puzzle) { return "Z" + std::to_string(puzzle.id) + "_ORDER_CLICK"; }
}  // namespace

void Level::armOrder(const ClipRef& closeup, const OrderPuzzle& puzzle) {
    orderCounters[puzzle.id] = OrderCounters{};
    for (int b = 1; b <= puzzle.buttons; ++b) {
        ClipRef button = closeup->child("c" + std::to_string(b));
        valuesOf(button).num = b;
        button->setPointerCursor(true);
        button->addListener(ClipEvent::Click, key(orderKey(puzzle)),
                            clipHandler([closeup, p = &puzzle](Level& level, const ClipRef& pressed) {
                                level.orderPress(closeup, *p, pressed);
                            }));
    }
}

void Level::orderPress(const ClipRef& closeup, const OrderPuzzle& puzzle, const ClipRef& button) {
    if (puzzle.onlyFromFrameOne && button->currentFrame() != 1) return;
    const int b = valuesOf(button).num;
    if (puzzle.highlight == OrderPuzzle::Highlight::Glow) {
        button->setGlow(platform::Glow{});
    } else {
        button->gotoAndStop(2);
    }
    DisabledFunc();
    delay(script::kOrderFeedbackMs, button, [button](Level& level) {
        button->clearGlow();
        button->gotoAndStop(1);
        level.EnabledFunc();
    });
    OrderCounters& counters = orderCounters[puzzle.id];
    const int length = static_cast<int>(puzzle.sequence.size());
    counters.clicks += 1;
    const bool gateOpen = puzzle.gateFlag == 0 || valueOf(FlagRef::flag(puzzle.gateFlag)) == 1;
    if (counters.clicks <= length && puzzle.sequence[static_cast<std::size_t>(counters.clicks - 1)] == b && gateOpen)
        counters.matches += 1;
    if (counters.clicks == length && counters.matches == length) {
        for (int i = 1; i <= puzzle.buttons; ++i) {
            ClipRef c = closeup->child("c" + std::to_string(i));
            c->removeListener(ClipEvent::Click, key(orderKey(puzzle)));
            c->setPointerCursor(false);
        }
        if (puzzle.setFlag > 0 && static_cast<std::size_t>(puzzle.setFlag) < HIT_ID_ARR.size())
            HIT_ID_ARR[static_cast<std::size_t>(puzzle.setFlag)] = 1;
        if (puzzle.item != 0) OBJECT_SPLICE_FUN(puzzle.item);
        DisabledFunc();
        delay(script::kPuzzleSuccessMs, closeup, [closeup, label = puzzle.nextLabel](Level&) {
            closeup->gotoAndPlay(label);
        });
        return;
    }
    if (puzzle.resetAfterSequence && counters.clicks >= length) {
        counters = OrderCounters{};
        // The pressed button's highlight ends with its feedback; the others go back at once.
        for (int i = 1; i <= puzzle.buttons; ++i)
            if (i != b) closeup->child("c" + std::to_string(i))->gotoAndStop(1);
    }
}

}  // namespace latchkey::engine
