// The page's canvas on SDL and emscripten (see browser_window.h).
#include "platform/host/web/browser_window.h"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <utility>

#include "platform/canvas_fingerprint.h"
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

// What the canvas shows: the screen's picture it was painted from (or a later one found to draw the
// same), what that picture draws, and the output's size then.
struct ShownPicture {
    ScreenPicture picture;
    std::string calls;  // the draw calls' fingerprint (canvas_fingerprint.h)
    int outputW = 0, outputH = 0;
};

// Torn down in reverse: the canvas holds textures of the renderer, which the window owns.
struct BrowserWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Drawing drawing = Drawing::Accelerated;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlCanvas> canvas;
    std::unique_ptr<SystemCursors> cursors;
    std::optional<long long> finger;  // the touch that is the finger, while it is down
    std::optional<ShownPicture> shown;
    ~Parts() {
        cursors.reset();
        canvas.reset();
        fonts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    // The window on the canvas and its renderer, of the given kind; false when either cannot be had.
    bool openRenderer(Uint32 windowFlags, Uint32 rendererFlags) {
        // Resizable: SDL then follows the size the style sheet gives the canvas.
        window = SDL_CreateWindow("Latchkey", 0, 0, kStartWidth, kStartHeight, SDL_WINDOW_RESIZABLE | windowFlags);
        if (window) renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        if (renderer) return true;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
};

std::unique_ptr<BrowserWindow> BrowserWindow::open(bool software, std::string& error) {
    auto sdl = std::make_unique<Parts>();
    // WebGL draws at the screen's own pixels (the canvas's size in device pixels).
    if (!software && !sdl->openRenderer(SDL_WINDOW_ALLOW_HIGHDPI, SDL_RENDERER_ACCELERATED))
        std::cerr << "latchkey: no WebGL on this page (" << SDL_GetError() << "): drawn by the software renderer\n";
    if (!sdl->renderer) {
        // The software renderer's picture is the window's surface, which SDL's browser backend sends to
        // a 2D canvas at the window's size in CSS pixels: the browser stretches it to the screen's.
        sdl->drawing = Drawing::Software;
        if (!sdl->openRenderer(0, SDL_RENDERER_SOFTWARE)) {
            error = std::string("cannot draw on the canvas: ") + SDL_GetError();
            return nullptr;
        }
    }
    sdl->fonts = FontCache::openDejaVuSans(error);
    if (!sdl->fonts) return nullptr;
    sdl->canvas = std::make_unique<SdlCanvas>(sdl->renderer, *sdl->fonts);
    sdl->cursors = std::make_unique<SystemCursors>();
    return std::unique_ptr<BrowserWindow>(new BrowserWindow(std::move(sdl)));
}

BrowserWindow::BrowserWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

BrowserWindow::~BrowserWindow() = default;

BrowserWindow::Drawing BrowserWindow::drawing() const { return parts_->drawing; }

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
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    parts_->canvas->forgetPicture();
                    parts_->shown.reset();
                }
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

bool BrowserWindow::prepareFirstFrame(const Screen& screen, double budgetMs) {
    fitStageToOutput(*parts_->canvas, parts_->renderer);
    return parts_->canvas->prepareAhead(screen, budgetMs);
}

bool BrowserWindow::present(const Screen& screen) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(parts_->renderer, &w, &h);
    ShownPicture now{screen.picture(), {}, w, h};
    std::optional<ShownPicture>& shown = parts_->shown;
    const bool sameOutput = shown && shown->outputW == w && shown->outputH == h;
    if (sameOutput && shown->picture == now.picture) return false;
    // A display list changes with every frame of a clip that plays, also where those frames draw
    // alike (a glint that is hidden most of its loop): the calls tell whether the picture changed.
    // The stretched stage is painted whole when it does, so that these calls cost little beside it.
    FingerprintCanvas calls;
    screen.paint(calls);
    now.calls = calls.fingerprint();
    const bool samePicture = sameOutput && shown->calls == now.calls;
    shown = std::move(now);
    if (samePicture) return false;
    return presentScreen(*parts_->canvas, parts_->renderer, screen);
}

void BrowserWindow::prepareBetweenFrames(const Screen& screen, double untilNextTickMs) {
    platform::prepareBetweenFrames(*parts_->canvas, parts_->renderer, screen, untilNextTickMs);
}

double pageTimeMs() { return emscripten_get_now(); }

}  // namespace latchkey::platform
