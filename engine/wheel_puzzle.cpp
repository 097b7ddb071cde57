// The number-wheel widget: wheels c<i> (or buttons c<i> turning displays d<i>) that step one position
// per press, position P + 1 wrapping to 1. After every press the wheels are compared with the
// targets; once all match and the gate holds, the puzzle is solved and the close-up plays on.
#include "engine/level.h"
#include "engine/script_variants.h"

namespace latchkey::engine {

using platform::ClipRef;

using platform::ClipEvent;

namespace {
std::string wheelKey(const WheelPuzzle& puzzle) { return "NUM_CHANGE_FUN_" + std::to_string(puzzle.id); }
ClipRef display(const ClipRef& closeup, const WheelPuzzle& puzzle, int i) {
    return closeup->child((puzzle.separateDisplays ? "d" : "c") + std::to_string(i));
}
}  // namespace

void Level::armWheels(const ClipRef& closeup, const WheelPuzzle& puzzle) {
    const int wheels = static_cast<int>(puzzle.target.size());
    for (int i = 1; i <= wheels; ++i) {
        ClipRef wheel = closeup->child("c" + std::to_string(i));
        valuesOf(wheel).num = i;
        // The puzzle starts from scratch every time the panel is opened.
        wheel->gotoAndStop(1);
        display(closeup, puzzle, i)->gotoAndStop(1);
        wheel->setPointerCursor(true);
        wheel->addListener(ClipEvent::Click, key(wheelKey(puzzle)),
                           clipHandler([closeup, p = &puzzle](Level& level, const ClipRef& pressed) {
                               level.NUM_CHANGE_FUN(closeup, *p, pressed);
                           }));
    }
}

void Level::NUM_CHANGE_FUN(const ClipRef& closeup, const WheelPuzzle& puzzle, const ClipRef& wheel) {
    ClipRef shown = display(closeup, puzzle, valuesOf(wheel).num);
    shown->nextFrame();
    if (shown->currentFrame() >= puzzle.positions + 1) shown->gotoAndStop(1);
    const int wheels = static_cast<int>(puzzle.target.size());
    for (int i = 1; i <= wheels; ++i)
        if (display(closeup, puzzle, i)->currentFrame() != puzzle.target[static_cast<std::size_t>(i - 1)]) return;
    if (puzzle.gateFlag != 0 && valueOf(FlagRef::flag(puzzle.gateFlag)) != 1) return;
    for (int i = 1; i <= wheels; ++i) {
        ClipRef c = closeup->child("c" + std::to_string(i));
        c->removeListener(ClipEvent::Click, key(wheelKey(puzzle)));
        c->setPointerCursor(false);
    }
    DisabledFunc();
    if (puzzle.setFlag > 0 && static_cast<std::size_t>(puzzle.setFlag) < HIT_ID_ARR.size())
        HIT_ID_ARR[static_cast<std::size_t>(puzzle.setFlag)] = 1;
    if (puzzle.item != 0) OBJECT_SPLICE_FUN(puzzle.item);
    delay(script::kPuzzleSuccessMs, closeup, [closeup, label = puzzle.successLabel](Level&) {
        closeup->gotoAndPlay(label);
    });
}

}  // namespace latchkey::engine
