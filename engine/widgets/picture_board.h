// The picture-board widget's data: figure tiles t<1..n> beside a board (a press area); pressing a
// tile selects it, pressing the board places its figure (a child of the content, shown once placed,
// with a progress flag of its own). The figures go in any order; with all placed the board is done.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/puzzle_widget.h"
#include "engine/tables/scene_script.h"

namespace latchkey::engine {

struct PictureBoard {
    std::vector<std::string> figures;  // the picture of tile s, shown when it is placed; tile 1 first
    int firstFlag = 0;                 // tile s's figure is placed when flag firstFlag + s - 1 is 1
    int doneFlag = 0;                  // set when every figure is placed
    std::string board = "clickmc1";    // the press area that places the selected figure
    std::string selectedField = "strr";  // the level field holding the selected tile's number
    std::string successLabel = "a5";

    int tiles() const { return static_cast<int>(figures.size()); }
    int flagOf(int tile) const { return firstFlag + tile - 1; }
};

WidgetPtr pictureBoardWidget(PictureBoard board);
WidgetPtr readPictureBoard(const SheetNode& data);

namespace script {
inline Step pictureBoard(PictureBoard board) { return widget(pictureBoardWidget(std::move(board))); }
}  // namespace script

}  // namespace latchkey::engine
