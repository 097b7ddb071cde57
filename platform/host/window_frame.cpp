// The window's frame shared by the desktop and the browser (see window_frame.h).
#include "platform/host/window_frame.h"

#include <algorithm>

#include "platform/stage.h"

namespace latchkey::platform {

namespace {

// The time left before a tick that making ahead leaves alone, and the longest it takes at once.
constexpr double kAheadMarginMs = 4;
constexpr double kLongestAheadMs = 8;

}  // namespace

void fitStageToOutput(SdlCanvas& canvas, SDL_Renderer* renderer) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    canvas.setOutputScale(w / Stage::kWidth, h / Stage::kHeight);
}

bool presentScreen(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen) {
    fitStageToOutput(canvas, renderer);
    // A screen that shows what it showed is not drawn again: the output still shows it.
    if (!canvas.paintScreen(screen, {0, 0, 0, 255})) return false;
    // The software renderer of a window draws into the window's own surface: only what changed is
    // sent to the screen (the whole 1000 x 600 window cost 6-10 ms to send under X, the clock's box
    // next to nothing). Elsewhere, or when that fails, the whole picture is presented.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const std::vector<SDL_Rect>& changed = canvas.changedParts();
    // The screen's picture was renewed but every draw call came out as before: the output already
    // shows it, and sending it again (the whole window, 1.3 ms under X) would change nothing.
    if (changed.empty()) return false;
    if (window && canvas.retains() && canvas.keepsOutput() && !changed.empty() && SDL_RenderFlush(renderer) == 0 &&
        SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size())) == 0)
        return true;
    SDL_RenderPresent(renderer);
    return true;
}

void prepareBetweenFrames(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen, double untilNextTickMs) {
    const double budget = std::min(untilNextTickMs - kAheadMarginMs, kLongestAheadMs);
    if (budget <= 0) return;
    fitStageToOutput(canvas, renderer);  // made at the size the next frame is drawn at
    canvas.prepareAhead(screen, budget);
}

void prepareAllAhead(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen) {
    fitStageToOutput(canvas, renderer);
    constexpr double kSliceMs = 100;
    while (canvas.prepareAhead(screen, kSliceMs)) {
    }
}

void presentFirstFrame(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen) {
    // The first picture is shown as soon as it is painted, its own shapes and texts made as it draws
    // them; what the screen may show next is made after it, still before the frames start.
    fitStageToOutput(canvas, renderer);
    presentScreen(canvas, renderer, screen);
    prepareAllAhead(canvas, renderer, screen);
}

Key phoneKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_F1:
        case SDLK_MENU: return Key::Menu;
        case SDLK_F3: return Key::Search;
        default: return Key::Other;
    }
}

Point windowToStage(SDL_Window* window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {x * Stage::kWidth / std::max(w, 1), y * Stage::kHeight / std::max(h, 1)};
}

}  // namespace latchkey::platform
