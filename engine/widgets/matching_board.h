// The matching-board widget's data: cards m<1..n> of a close-up in two groups of n/2 (the first
// half and the second half), each card holding a pair value that exactly one card of each group
// holds. A pair is a card of the second group picked first and its partner of the first group.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

struct MatchingBoard {
    int id = 0;                // numbers the board's fields (addFields)
    std::vector<int> pairs;    // the pair value of each card, card 1 first
    std::string pairsField = "propArr";
    int setFlag = 0;           // set when every pair is matched; 0 for none
    std::string successLabel = "a5";

    int cards() const { return static_cast<int>(pairs.size()); }
};

WidgetPtr matchingBoardWidget(MatchingBoard board);
WidgetPtr readMatchingBoard(const SheetNode& data);

namespace script {
inline Step matchingBoard(MatchingBoard board) { return widget(matchingBoardWidget(std::move(board))); }
}  // namespace script

}  // namespace latchkey::engine
