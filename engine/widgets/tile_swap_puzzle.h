// The tile-swap widget's data: tiles m<1..n> of a close-up in a grid, each showing a face (its
// frame); pressing two tiles that share a side slides them into each other's place and exchanges
// their faces. Solved when every tile shows its solved face and the gate (if any) is set.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

struct TileSwapPuzzle {
    int id = 0;                    // numbers the puzzle's fields (addFields)
    int columns = 2;               // tiles are numbered row by row
    int rows = 2;
    std::vector<int> startFaces;   // the face of each tile at the start, tile 1 first
    std::vector<int> solvedFaces;  // the face of each tile when solved
    int gateFlag = 0;              // a flag that must be 1 for the solution to count; 0 for none
    int setFlag = 0;               // a flag set when solved (else the success state sets it); 0 for none
    std::string successLabel = "a3";

    int tiles() const { return columns * rows; }
    // The tiles sharing a side with tile `tile` (1-based), in ascending order.
    std::vector<int> neighbours(int tile) const;
};

WidgetPtr tileSwapWidget(TileSwapPuzzle puzzle);
WidgetPtr readTileSwapPuzzle(const SheetNode& data);

namespace script {
inline Step tileSwap(TileSwapPuzzle puzzle) { return widget(tileSwapWidget(std::move(puzzle))); }
}  // namespace script

}  // namespace latchkey::engine
