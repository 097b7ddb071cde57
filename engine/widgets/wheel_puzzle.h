// The number-wheel widget's data: wheels c<i> (or buttons c<i> that advance displays d<i>), P
// positions each on frames 1..P, frame P + 1 wrapping to 1; solved when every wheel shows its target
// and every flag of the gate (if any) is set.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

struct WheelPuzzle {
    int id = 0;                     // numbers the puzzle's field of targets
    int positions = 10;             // P
    std::vector<int> target;        // one frame number per wheel, wheel 1 first
    bool separateDisplays = false;  // press c<i>, read d<i>
    std::vector<int> gateFlags;     // flags that must all be 1 (the clues seen); none for no gate
    int item = 0;                   // an item used up on success; 0 for none
    int setFlag = 0;                // a flag set on success; 0 for none
    std::string successLabel = "a3";
    bool positionsFromFrames = false;  // a wheel has as many positions as its clip has frames (P: the most)
    int successDelayMs = 300;          // from the solving press to the close-up playing on
    bool keepArmed = false;            // the wheels keep answering presses once solved
};

WidgetPtr wheelWidget(WheelPuzzle puzzle);
WidgetPtr readWheelPuzzle(const SheetNode& data);

namespace script {
// The step that arms the wheels on the clip.
inline Step wheels(WheelPuzzle puzzle) { return widget(wheelWidget(std::move(puzzle))); }
}  // namespace script

}  // namespace latchkey::engine
