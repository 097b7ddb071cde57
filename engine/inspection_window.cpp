// The inspection window (inspection_window.h).
#include "engine/inspection_window.h"

#include <algorithm>
#include <cstdlib>

#include "engine/art_names.h"
#include "engine/level.h"
#include "engine/panel.h"
#include "engine/script_runner.h"

namespace latchkey::engine {

using platform::ClipRef;

// Matches a pressed panel item to its window, moves the panel clip to that window's frame, and
// retires the item once its contents are taken. Arming puts an action on the labelled frames;
// opening moves the clip there, and the action registers the window's script states. The working
// lists are copies of the level's tables, indexed by window number from 1, and construction fills
// them through the same reset that a restart uses.
InspectionWindow::InspectionWindow(LevelContext& level) : level_(level) { reset(); }

void InspectionWindow::reset() {
    GME_IN_WIN_ARR = level_.tables().windowItems;
    GME_IN_WIN_OBJ_ARR = level_.tables().windowConsumption;
}

void InspectionWindow::armWindows() {
    ClipRef window = panel();
    for (int n = 1; n <= level_.tables().windowCount(); ++n) {
        const auto frame = window->frameOfLabel("a" + std::to_string(n));
        // A clip without the label a<n> leaves that window unarmed, and the later numbers are
        // still tried.
        if (!frame) continue;
        window->setFrameAction(*frame, level_.action([n](Level& level) { level.window().showWindow(n); }));
    }
}

void InspectionWindow::showWindow(int n) {
    ClipRef window = panel();
    window->gotoAndStop("a" + std::to_string(n));
    const auto& scripts = level_.tables().scripts.windows;
    if (auto it = scripts.find(n); it != scripts.end())
        level_.scripts().registerStates(window->child(artnames::windowContent(n)), it->second);
}

bool InspectionWindow::openFor(int item) {
    GME_IN_WIN_PRESSED = false;
    GME_IN_WIN_NUM = 0;
    ClipRef window = panel();
    for (int n = 1; n < static_cast<int>(GME_IN_WIN_ARR.size()); ++n) {
        if (GME_IN_WIN_ARR[static_cast<std::size_t>(n)] != item || level_.shell().homeDialogOpen()) continue;
        // A closed panel accepts the first window listing the item; an open one accepts only the
        // window already showing. With item 5 in slot 3, a press opens frame 3 from closed but
        // returns false while window 2 shows. This relies on label a<n> sitting on frame n.
        if (closed() || window->currentFrame() == n) {
            GME_IN_WIN_PRESSED = true;
            GME_IN_WIN_NUM = n;
            break;
        }
    }
    if (!GME_IN_WIN_PRESSED) return false;
    window->gotoAndStop(GME_IN_WIN_NUM);
    level_.GAME_LEVEL->child("CloseBtn")->setVisible(true);
    return true;
}

void InspectionWindow::close() {
    GME_IN_WIN_PRESSED = false;
    GME_IN_WIN_NUM = 0;
    level_.GAME_LEVEL->child("CloseBtn")->setVisible(false);
    panel()->gotoAndStop("empty");
}

void InspectionWindow::useUpEmptiedItem() {
    if (closed()) return;
    const int n = panel()->currentFrame();
    const auto w = static_cast<std::size_t>(n);
    if (w == 0 || w >= GME_IN_WIN_OBJ_ARR.size() || w >= GME_IN_WIN_ARR.size()) return;
    const WindowConsumption& consumption = GME_IN_WIN_OBJ_ARR[w];
    // Kinds and references are read in pairs, so the shorter list sets how many entries are
    // judged.
    const std::size_t entries = std::min(consumption.consumeKinds.size(), consumption.consumeRefs.size());
    std::size_t met = 0;
    for (std::size_t e = 0; e < entries; ++e) {
        const RuleAtom& ref = consumption.consumeRefs[e];
        switch (consumption.consumeKinds[e]) {
            case 0:
                if (const int* item = std::get_if<int>(&ref); item && level_.valueOf(FlagRef::item(*item)) == 1) ++met;
                break;
            case 2:
                if (const auto* text = std::get_if<std::string>(&ref)) {
                    const auto underscore = text->find('_');
                    // A reference such as "12_3" splits at index 2 into item 12, piece 3. Without
                    // an underscore the break leaves only the switch, so the entry stays unmet and
                    // the item is kept.
                    if (underscore == std::string::npos) break;
                    const int item = std::atoi(text->substr(0, underscore).c_str());
                    const int piece = std::atoi(text->c_str() + underscore + 1);
                    if (level_.valueOf(FlagRef::item(item, piece)) == 1) ++met;
                }
                break;
            default:  // kind 1 never holds: the window keeps its item
                break;
        }
    }
    // Every entry must hold. With no entries met stays 0, so such a window never uses its item up.
    if (met != 0 && met == entries) {
        level_.panel().useUp(GME_IN_WIN_ARR[w]);
        // Its item gone, a press on it can no longer bring the close button back: it shows from now on.
        level_.GAME_LEVEL->child("CloseBtn")->setVisible(true);
    }
}

bool InspectionWindow::usedItsItemUp() const {
    // The null test comes first because closed() dereferences the panel clip.
    if (!panel() || closed()) return false;  // no window on the page (its start page): none open
    const auto w = static_cast<std::size_t>(panel()->currentFrame());
    if (w == 0 || w >= GME_IN_WIN_ARR.size()) return false;
    const std::vector<int>& held = level_.GME_ARRAY;
    return std::find(held.begin(), held.end(), GME_IN_WIN_ARR[w]) == held.end();
}

bool InspectionWindow::closed() const { return panel()->currentLabel() == "empty"; }

}  // namespace latchkey::engine
