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

// Drives the inspection window on one clip whose frame number doubles as the window number.
// openFor moves the clip to the frame of a pressed item's window, the frame action set by
// armWindows hands the content to its scene script, and close returns the clip to its closed
// label. useUpEmptiedItem and usedItsItemUp read the open window from the clip's current frame,
// not from openedWindow_. The item and consumption tables are this object's own copies, taken
// afresh by reset.
InspectionWindow::InspectionWindow(LevelContext& level) : level_(level) { reset(); }

void InspectionWindow::reset() {
    windowItems_ = level_.tables().windowItems;
    consumption_ = level_.tables().windowConsumption;
}

ClipRef InspectionWindow::panel() const { return level_.root()->child(artnames::kWindowPanel); }

void InspectionWindow::armWindows() {
    ClipRef window = panel();
    for (int n = 1; n <= level_.tables().windowCount(); ++n) {
        const auto frame = window->frameOfLabel("a" + std::to_string(n));
        // A window whose label is not on the clip is skipped, so gaps in the numbering do no harm
        // to the later ones.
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
    openedByPress_ = false;
    openedWindow_ = 0;
    ClipRef window = panel();
    for (int n = 1; n <= windowItems_.count(); ++n) {
        if (windowItems_.at(n) != item || level_.shell().homeDialogOpen()) continue;
        // While the clip is closed, the item's lowest-numbered window wins; otherwise only the
        // window already showing matches. If windows 2 and 5 belong to the item, a closed clip
        // gives 2, a clip on frame 5 gives 5, and a clip on another item's frame gives false.
        if (closed() || window->currentFrame() == n) {
            openedByPress_ = true;
            openedWindow_ = n;
            break;
        }
    }
    if (!openedByPress_) return false;
    window->gotoAndStop(openedWindow_);
    level_.root()->child(artnames::kCloseButton)->setVisible(true);
    return true;
}

void InspectionWindow::close() {
    openedByPress_ = false;
    openedWindow_ = 0;
    level_.root()->child(artnames::kCloseButton)->setVisible(false);
    panel()->gotoAndStop(artnames::kWindowClosed);
}

void InspectionWindow::useUpEmptiedItem() {
    if (closed()) return;
    const int n = panel()->currentFrame();
    if (!consumption_.has(n) || !windowItems_.has(n)) return;
    const WindowConsumption& consumption = consumption_.at(n);
    // Kinds and refs are read in pairs, so the shorter list sets the number judged: 3 kinds and 2
    // refs give 2 entries.
    const std::size_t entries = std::min(consumption.consumeKinds.size(), consumption.consumeRefs.size());
    std::size_t met = 0;
    for (std::size_t e = 0; e < entries; ++e) {
        const RuleAtom& ref = consumption.consumeRefs[e];
        switch (consumption.consumeKinds[e]) {
            case 0:
                if (const int* item = std::get_if<int>(&ref); item && level_.isSet(FlagRef::item(*item))) ++met;
                break;
            case 2:
                // The text names an item and a piece: "12_3" splits at index 2 into item 12 and
                // piece 3. Text without an underscore leaves its entry unmet, which keeps the item
                // in the panel.
                if (const auto* text = std::get_if<std::string>(&ref)) {
                    const auto underscore = text->find('_');
                    if (underscore == std::string::npos) break;
                    const int item = std::atoi(text->substr(0, underscore).c_str());
                    const int piece = std::atoi(text->c_str() + underscore + 1);
                    if (level_.isSet(FlagRef::item(item, piece))) ++met;
                }
                break;
            default:  // kind 1 never holds: the window keeps its item
                break;
        }
    }
    // A window with no entries has both counts at 0 and must not use up its item, hence the first
    // test.
    if (met != 0 && met == entries) {
        level_.panel().useUp(windowItems_.at(n));
        // Its item gone, a press on it can no longer bring the close button back: it shows from now on.
        level_.root()->child(artnames::kCloseButton)->setVisible(true);
    }
}

bool InspectionWindow::usedItsItemUp() const {
    if (!panel() || closed()) return false;  // no window on the page (its start page): none open
    const int n = panel()->currentFrame();
    if (!windowItems_.has(n)) return false;
    const std::vector<int>& held = level_.panelOrder;
    return std::find(held.begin(), held.end(), windowItems_.at(n)) == held.end();
}

bool InspectionWindow::closed() const { return panel()->currentLabel() == artnames::kWindowClosed; }

}  // namespace latchkey::engine
