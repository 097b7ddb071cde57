// The inspection window: frame n shows window n's content in_<n>, a frame labelled as closed shows none. Its
// content runs a scene script like a close-up; when everything the window's item held has been
// taken, the item is used up.
#pragma once

#include <vector>

#include "engine/level_context.h"
#include "engine/tables/flag_set.h"

namespace latchkey::engine {

class InspectionWindow {
public:
    using ClipRef = platform::ClipRef;

    explicit InspectionWindow(LevelContext& level);

    // Registers each window's frame action: its content's scene script.
    void armWindows();
    void showWindow(int n);
    // Opens the window of a pressed panel item, if it has one that may show now; true when it did.
    bool openFor(int item);
    void close();
    // Uses up the open window's item once everything it held has been taken.
    void useUpEmptiedItem();
    bool closed() const;
    // A window is open and the item that opened it has left the panel (false where the page has no
    // window: the level's start page).
    bool usedItsItemUp() const;
    // Back to the windows' start values on a reset.
    void reset();

    // The last press on a panel item opened its window, and which (0: none).
    bool openedByPress() const { return openedByPress_; }
    int openedWindow() const { return openedWindow_; }

private:
    ClipRef panel() const;

    LevelContext& level_;
    bool openedByPress_ = false;
    int openedWindow_ = 0;
    Numbered<int> windowItems_;                // the item each window belongs to
    Numbered<WindowConsumption> consumption_;  // what each window's item is used up by
};

}  // namespace latchkey::engine
