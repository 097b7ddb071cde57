// The inspection window IN_WIN_PAN: frame n shows window n's content in_<n>, "empty" is closed. Its
// content runs a scene script like a close-up; when everything the window's item held has been
// taken, the item is used up.
#include "engine/level.h"
#include "engine/art_names.h"

#include <algorithm>
#include <cstdlib>

namespace latchkey::engine {

using platform::ClipRef;

void Level::IN_WIN_PAN_FUN() {
    ClipRef window = GAME_LEVEL->child("IN_WIN_PAN");
    for (int n = 1; n <= tables_.windowCount(); ++n) {
        const auto frame = window->frameOfLabel("a" + std::to_string(n));
        if (!frame) continue;
        window->setFrameAction(*frame, [weak = weak_from_this(), n] {
            if (auto self = weak.lock()) self->IN_WIN_FUN(n);
        });
    }
}

void Level::IN_WIN_FUN(int n) {
    ClipRef window = GAME_LEVEL->child("IN_WIN_PAN");
    window->gotoAndStop("a" + std::to_string(n));
    if (auto it = tables_.scripts.windows.find(n); it != tables_.scripts.windows.end())
        registerStates(window->child(artnames::windowContent(n)), it->second);
}

void Level::CLOSE_BTN_FUN() {
    GME_IN_WIN_PRESSED = false;
    GME_IN_WIN_NUM = 0;
    GAME_LEVEL->child("CloseBtn")->setVisible(false);
    GAME_LEVEL->child("IN_WIN_PAN")->gotoAndStop("empty");
}

void Level::IN_WIN_OBJ_FUN() {
    if (windowClosed()) return;
    const int n = GAME_LEVEL->child("IN_WIN_PAN")->currentFrame();
    const auto w = static_cast<std::size_t>(n);
    if (w == 0 || w >= GME_IN_WIN_OBJ_ARR.size() || w >= GME_IN_WIN_ARR.size()) return;
    const WindowConsumption& consumption = GME_IN_WIN_OBJ_ARR[w];
    const std::size_t entries = std::min(consumption.consumeKinds.size(), consumption.consumeRefs.size());
    std::size_t met = 0;
    for (std::size_t e = 0; e < entries; ++e) {
        const RuleAtom& ref = consumption.consumeRefs[e];
        switch (consumption.consumeKinds[e]) {
            case 0:
                if (const int* item = std::get_if<int>(&ref); item && valueOf(FlagRef::item(*item)) == 1) ++met;
                break;
            case 2:
                if (const auto* text = std::get_if<std::string>(&ref)) {
                    const auto underscore = text->find('_');
                    if (underscore == std::string::npos) break;
                    const int item = std::atoi(text->substr(0, underscore).c_str());
                    const int piece = std::atoi(text->c_str() + underscore + 1);
                    if (valueOf(FlagRef::item(item, piece)) == 1) ++met;
                }
                break;
            default:  // kind 1 never holds: the window keeps its item
                break;
        }
    }
    if (met != 0 && met == entries) {
        OBJECT_SPLICE_FUN(GME_IN_WIN_ARR[w]);
        // Its item gone, a press on it can no longer bring the close button back: it shows from now on.
        GAME_LEVEL->child("CloseBtn")->setVisible(true);
    }
}

bool Level::openWindowUsedItsItemUp() const {
    if (windowClosed()) return false;
    const auto w = static_cast<std::size_t>(GAME_LEVEL->child("IN_WIN_PAN")->currentFrame());
    if (w == 0 || w >= GME_IN_WIN_ARR.size()) return false;
    return std::find(GME_ARRAY.begin(), GME_ARRAY.end(), GME_IN_WIN_ARR[w]) == GME_ARRAY.end();
}

}  // namespace latchkey::engine
