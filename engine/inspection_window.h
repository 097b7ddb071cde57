// The inspection window IN_WIN_PAN: frame n shows window n's content in_<n>, "empty" is closed. Its
// content runs a scene script like a close-up; when everything the window's item held has been
// taken, the item is used up.
#pragma once

#include <vector>

#include "engine/level_context.h"

namespace latchkey::engine {

class InspectionWindow {
public:
    using ClipRef = platform::ClipRef;

    explicit InspectionWindow(LevelContext& level);

    void armWindows();        // IN_WIN_PAN_FUN
    void showWindow(int n);   // IN_WIN_<n>_FUN
    // Opens the window of a pressed panel item, if it has one that may show now; true when it did.
    bool openFor(int item);
    void close();             // CLOSE_BTN_FUN
    void useUpEmptiedItem();  // IN_WIN_OBJ_FUN
    bool closed() const;
    // A window is open and the item that opened it has left the panel (false where the page has no
    // window: the level's start page).
    bool usedItsItemUp() const;
    // Back to the windows' start values on a reset.
    void reset();

    ClipRef GME_IW_CLIP;  // IN_WIN_PAN
    bool GME_IN_WIN_PRESSED = false;
    int GME_IN_WIN_NUM = 0;
    std::vector<int> GME_IN_WIN_ARR;
    std::vector<WindowConsumption> GME_IN_WIN_OBJ_ARR;

private:
    ClipRef panel() const { return level_.GAME_LEVEL->child("IN_WIN_PAN"); }

    LevelContext& level_;
};

}  // namespace latchkey::engine
