// The page's canvas on SDL and emscripten (see browser_window.h).
#include "platform/host/web/browser_window.h"

#include <SDL.h>
#include <emscripten.h>

#include <utility>

#include "platform/host/font_cache.h"
#include "platform/host/sdl_canvas.h"
#include "platform/host/window_frame.h"
#include "platform/stage.h"

namespace latchkey::platform {

namespace {

// The canvas's size on the page is set by the page's style sheet (the whole viewport); this is only
// the size SDL starts from before it reads that.
constexpr int kStartWidth = Stage::kWidth;
constexpr int kStartHeight = Stage::kHeight;

// A touch's place comes as a fraction of the canvas, which shows the whole stage.
Point fingerToStage(float x, float y) {
    return {static_cast<double>(x) * Stage::kWidth, static_cast<double>(y) * Stage::kHeight};
}

}  // namespace

// Torn down in reverse: the canvas holds textures of the renderer, which the window owns.
struct BrowserWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlCanvas> canvas;
    std::unique_ptr<SystemCursors> cursors;
    std::optional<long long> finger;  // the touch that is the finger, while it is down
    ~Parts() {
        cursors.reset();
        canvas.reset();
        fonts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<BrowserWindow> BrowserWindow::open(std::string& error) {
    auto sdl = std::make_unique<Parts>();
    // Resizable: SDL then follows the size the style sheet gives the canvas, in device pixels.
    sdl->window =
        SDL_CreateWindow("Latchkey", 0, 0, kStartWidth, kStartHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl->window) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl->renderer) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return nullptr;
    }
    sdl->fonts = FontCache::openDejaVuSans(error);
    if (!sdl->fonts) return nullptr;
    sdl->canvas = std::make_unique<SdlCanvas>(sdl->renderer, *sdl->fonts);
    sdl->cursors = std::make_unique<SystemCursors>();
    return std::unique_ptr<BrowserWindow>(new BrowserWindow(std::move(sdl)));
}

BrowserWindow::BrowserWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

BrowserWindow::~BrowserWindow() = default;

std::optional<WindowEvent> BrowserWindow::nextEvent() {
    using Kind = WindowEvent::Kind;
    auto pointer = [](Kind kind, Point at, bool touch) { return WindowEvent{kind, at, Key::Other, touch}; };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_FINGERDOWN:
                if (parts_->finger) break;
                parts_->finger = event.tfinger.fingerId;
                return pointer(Kind::PointerDown, fingerToStage(event.tfinger.x, event.tfinger.y), true);
            case SDL_FINGERMOTION:
                if (parts_->finger != event.tfinger.fingerId) break;
                return pointer(Kind::PointerMove, fingerToStage(event.tfinger.x, event.tfinger.y), true);
            case SDL_FINGERUP:
                if (parts_->finger != event.tfinger.fingerId) break;
                parts_->finger.reset();
                return pointer(Kind::PointerUp, fingerToStage(event.tfinger.x, event.tfinger.y), true);
            // SDL also makes mouse events out of touches; the finger events above stand for those.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
                    return pointer(kind, windowToStage(parts_->window, event.button.x, event.button.y), false);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                return pointer(Kind::PointerMove, windowToStage(parts_->window, event.motion.x, event.motion.y), false);
            // The browser cleared the canvas (resized, or given back after being lost): paint it whole.
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    parts_->canvas->forgetPicture();
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat) {
                    // The page takes the phone's keys only; the others are the browser's.
                    if (const Key key = phoneKey(event.key.keysym.sym); key != Key::Other)
                        return WindowEvent{Kind::KeyPressed, {}, key};
                }
                break;
            default: break;
        }
    }
    return std::nullopt;
}

void BrowserWindow::showCursor(PointerLook look) { parts_->cursors->show(look); }

void BrowserWindow::signalDroppedTouch(Point at) {
    // Back to the fraction of the canvas the touch came as.
    const float x = static_cast<float>(at.x / Stage::kWidth), y = static_cast<float>(at.y / Stage::kHeight);
    EM_ASM({ if (Module.latchkeyBusyTouch) Module.latchkeyBusyTouch($0, $1); }, x, y);
}

void BrowserWindow::presentFirstFrame(const Screen& screen) {
    platform::presentFirstFrame(*parts_->canvas, parts_->renderer, screen);
}

void BrowserWindow::present(const Screen& screen) { presentScreen(*parts_->canvas, parts_->renderer, screen); }

void BrowserWindow::prepareBetweenFrames(const Screen& screen, double untilNextTickMs) {
    platform::prepareBetweenFrames(*parts_->canvas, parts_->renderer, screen, untilNextTickMs);
}

double pageTimeMs() { return emscripten_get_now(); }

}  // namespace latchkey::platform
