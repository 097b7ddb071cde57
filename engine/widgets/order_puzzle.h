// The order widget's data: buttons c<1..B> pressed in the order of the sequence.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

struct OrderPuzzle {
    enum class Highlight { Glow, Glow2, FrameTwo };  // the level's glow, its second glow, frame 2
    int id = 0;                  // numbers the puzzle's fields: its sequence and its two counters
    int buttons = 0;             // B
    std::vector<int> sequence;   // L button numbers
    int gateFlag = 0;            // a flag that must be 1 for presses to match; 0 for none
    bool onlyFromFrameOne = false;
    Highlight highlight = Highlight::Glow;
    bool resetAfterSequence = true;  // after L presses that did not solve it, start over
    bool buttonsToFrameOne = false;  // every button shows frame 1 when the puzzle is armed
    int setFlag = 0;
    int item = 0;
    std::string nextLabel = "a3";
};

WidgetPtr orderWidget(OrderPuzzle puzzle);
WidgetPtr readOrderPuzzle(const SheetNode& data);

// The counters of order puzzle `id` on the level: the presses, and those that matched.
int& orderClicks(Level& level, int id);
int& orderMatches(Level& level, int id);

namespace script {
// The step that arms the order puzzle on the clip.
inline Step order(OrderPuzzle puzzle) { return widget(orderWidget(std::move(puzzle))); }
}  // namespace script

}  // namespace latchkey::engine
