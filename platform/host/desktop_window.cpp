// The desktop window on SDL: a resizable window whose size maps onto the stage on each axis, the
// arrow and hand system cursors, and the SDL events that mean something on a phone.
#include "platform/host/desktop_window.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/host/font_cache.h"
#include "platform/host/sdl_canvas.h"
#include "platform/host/window_frame.h"

namespace latchkey::platform {

// Torn down in reverse: the canvas holds textures of the renderer, which the window owns.
struct DesktopWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SystemCursors> cursors;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlCanvas> canvas;
    bool presentAgain = false;  // uncovered: the picture kept is to be shown again
    // The resets are spelled out because members are destroyed only after this body ends, by which
    // time the renderer and window would already be gone. The null checks let a half-built Parts,
    // left by a failed open, be destroyed too.
    ~Parts() {
        canvas.reset();
        fonts.reset();
        cursors.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    Point toStage(int x, int y) const { return windowToStage(window, x, y); }
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height,
                                                   std::string& error) {
    auto sdl = std::make_unique<Parts>();
    // On X11 SDL shows a software renderer's window surface through an OpenGL texture unless told
    // otherwise; on Mesa's llvmpipe that drew and swapped the whole window for every partial update,
    // in a dozen threads. X's shared-memory framebuffer, measured on the level-1 walkthrough under
    // Xvfb: CPU 10.8 -> 3.3 s, peak memory 227 -> 135 MB, 33 threads -> 2, the window made in 2 ms
    // rather than 65 (docs/performance.md, "Window play"). Elsewhere SDL's choice stands, and the
    // SDL_FRAMEBUFFER_ACCELERATION environment variable overrides this default everywhere.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
    if (sdl->window)
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl->window && !sdl->renderer) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl->renderer) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    sdl->cursors = std::make_unique<SystemCursors>();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(sdl)));
}

void DesktopWindow::useFonts(std::unique_ptr<FontCache> fonts) {
    // The old canvas was built on the old fonts, so it goes before they are replaced. Null fonts
    // leave the window with no canvas.
    parts_->canvas.reset();
    parts_->fonts = std::move(fonts);
    if (parts_->fonts) parts_->canvas = std::make_unique<SdlCanvas>(parts_->renderer, *parts_->fonts);
}

DesktopWindow::DesktopWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defaulted here rather than in the header because Parts is a complete type only in this file, and
// unique_ptr needs that to delete it.
DesktopWindow::~DesktopWindow() = default;

std::optional<WindowEvent> DesktopWindow::nextEvent() {
    using Kind = WindowEvent::Kind;
    SDL_Event event;
    // A break below leaves only the switch, so an event without meaning leads straight to the next
    // one. The result is empty only once SDL's queue is drained.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: return WindowEvent{Kind::Closed, {}, Key::Other};
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent{Kind::FocusLost, {}, Key::Other};
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    return WindowEvent{Kind::FocusGained, {}, Key::Other};
                // The system lost what the window showed: shown again, or painted whole where the
                // renderer does not keep it.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED && parts_->canvas)
                    parts_->presentAgain = parts_->canvas->outputUncovered();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
                    return WindowEvent{kind, parts_->toStage(event.button.x, event.button.y), Key::Other};
                }
                break;
            case SDL_MOUSEMOTION:
                return WindowEvent{Kind::PointerMove, parts_->toStage(event.motion.x, event.motion.y), Key::Other};
            case SDL_KEYDOWN:
                if (!event.key.repeat) return WindowEvent{Kind::KeyPressed, {}, phoneKey(event.key.keysym.sym)};
                break;
            default: break;
        }
    }
    return std::nullopt;
}

void DesktopWindow::showCursor(PointerLook look) { parts_->cursors->show(look); }

void DesktopWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(parts_->window, title.c_str()); }

bool DesktopWindow::present(const Screen& screen) {
    if (!parts_->canvas) return false;
    // The flag is taken and cleared in one step, so an expose is answered once. If presentScreen
    // paints, that already shows the picture. Otherwise the kept picture is presented again, and
    // the result stays false because nothing was painted.
    const bool again = std::exchange(parts_->presentAgain, false);
    if (presentScreen(*parts_->canvas, parts_->renderer, screen)) return true;
    if (again) SDL_RenderPresent(parts_->renderer);
    return false;
}

void DesktopWindow::prepareTexts(const ArtLibrary& art) {
    if (!parts_->canvas) return;
    // At the size they are drawn at: set at another scale, they would all be set again at the first frame.
    fitStageToOutput(*parts_->canvas, parts_->renderer);
    parts_->canvas->prepareTexts(art);
}

void DesktopWindow::presentFirstFrame(const Screen& screen) {
    if (!parts_->canvas) return;
    fitStageToOutput(*parts_->canvas, parts_->renderer);
    presentScreen(*parts_->canvas, parts_->renderer, screen);
}

void DesktopWindow::prepareAllAhead(const Screen& screen) {
    if (parts_->canvas) platform::prepareAllAhead(*parts_->canvas, parts_->renderer, screen);
}

void DesktopWindow::prepareBetweenFrames(const Screen& screen, double untilNextTickMs) {
    if (parts_->canvas) platform::prepareBetweenFrames(*parts_->canvas, parts_->renderer, screen, untilNextTickMs);
}

}  // namespace latchkey::platform
