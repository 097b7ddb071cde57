// The browser page's window loop (see web_host.h).
#include "app/web/web_host.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>

#include "app/scenario/error.h"
#include "app/scenario/paths.h"
#include "app/scenario/queries.h"
#include "app/scenario/words.h"
#include "platform/host/window_frame.h"

namespace latchkey::app {

namespace {

// The canvas's size on the page is set by the page's style sheet (the whole viewport); this is only
// the size SDL starts from before it reads that.
constexpr int kStartWidth = platform::Stage::kWidth;
constexpr int kStartHeight = platform::Stage::kHeight;

// A touch's place comes as a fraction of the canvas, which shows the whole stage.
platform::Point fingerToStage(float x, float y) {
    return {static_cast<double>(x) * platform::Stage::kWidth, static_cast<double>(y) * platform::Stage::kHeight};
}

// A touch screen has no pointer to turn into the busy arrow: a touch the busy game drops gets a
// passing sign where the finger landed instead (web/host.js draws it), so the player sees that the
// game heard the touch and is not ready yet.
void signalDroppedTouch(float x, float y) {
    EM_ASM({ if (Module.latchkeyBusyTouch) Module.latchkeyBusyTouch($0, $1); }, x, y);
}

}  // namespace

std::unique_ptr<WebHost> WebHost::create(const Options& options, const std::string& dataDir, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WebHost> host(new WebHost);
    host->session_ = Session::create(options, dataDir, HostServices{host->network_, host->urls_, host->sound_}, error);
    if (!host->session_) return nullptr;
    host->sound_.attach(std::make_unique<platform::SdlSoundPlayer>(host->session_->art().sounds));

    // Resizable: SDL then follows the size the style sheet gives the canvas, in device pixels.
    host->window_ = SDL_CreateWindow("Latchkey", 0, 0, kStartWidth, kStartHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (host->window_) host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!host->renderer_) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return nullptr;
    }
    host->fonts_ = platform::FontCache::openDejaVuSans(error);
    if (!host->fonts_) return nullptr;
    host->canvas_ = std::make_unique<platform::SdlCanvas>(host->renderer_, *host->fonts_);
    host->cursors_ = std::make_unique<platform::SystemCursors>();
    host->pointer_ = std::make_unique<PointerCursor>(*host->session_);
    return host;
}

WebHost::~WebHost() {
    pointer_.reset();
    session_.reset();  // the game and its clips go before the canvas and the window
    cursors_.reset();
    canvas_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WebHost::start() {
    session_->start();
    platform::presentFirstFrame(*canvas_, renderer_, session_->screen());  // before the clock starts
    startMs_ = emscripten_get_now();
}

platform::TimeMs WebHost::clock() const {
    const double until = hiddenSinceMs_ ? *hiddenSinceMs_ : emscripten_get_now();
    return static_cast<platform::TimeMs>(until - startMs_ - pausedMs_);
}

bool WebHost::frame() {
    // The clock first: the touches that came in since the last frame happened about now, and what
    // fell due before them (an animation's end that unlocks input, say) comes first.
    session_->loop().advanceTo(clock());
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    cursors_->show(pointer_->look());
    paint();
    return !session_->app().exited();
}

void WebHost::handle(const SDL_Event& event) {
    platform::Screen& screen = session_->screen();
    switch (event.type) {
        case SDL_FINGERDOWN:
            // One finger plays; a second one that lands meanwhile is ignored.
            if (finger_) break;
            finger_ = event.tfinger.fingerId;
            if (pointer_->look() == platform::PointerLook::Busy) signalDroppedTouch(event.tfinger.x, event.tfinger.y);
            screen.pointerDown(fingerToStage(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger_ == event.tfinger.fingerId) screen.pointerMove(fingerToStage(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            finger_.reset();
            screen.pointerUp(fingerToStage(event.tfinger.x, event.tfinger.y));
            break;
        // SDL also makes mouse events out of touches; the finger events above stand for those.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                screen.pointerDown(platform::windowToStage(window_, event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                screen.pointerUp(platform::windowToStage(window_, event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const platform::Point at = platform::windowToStage(window_, event.motion.x, event.motion.y);
                screen.pointerMove(at);
                pointer_->moved(at);
            }
            break;
        // The browser cleared the canvas (resized, or given back after being lost): paint it whole.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                canvas_->forgetPicture();
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                // The page takes the phone's keys only; the others are the browser's.
                if (const auto key = platform::phoneKey(event.key.keysym.sym); key != platform::Key::Other)
                    session_->app().pressKey(key);
            }
            break;
        default: break;
    }
}

void WebHost::paint() {
    platform::presentScreen(*canvas_, renderer_, session_->screen());
    // The browser's next animation frame comes about 16 ms on; what the screen may show next is made
    // in what is left of the time before the next tick.
    platform::prepareBetweenFrames(*canvas_, renderer_, session_->screen(),
                                   static_cast<double>(session_->loop().nextTickTime() - clock()));
}

void WebHost::setVisible(bool visible) {
    if (!visible) {
        if (hiddenSinceMs_) return;
        // What was due runs first, then the focus loss, which saves; the clock stops after both.
        session_->loop().advanceTo(clock());
        session_->app().deactivate();
        session_->loop().advanceTo(clock());
        hiddenSinceMs_ = emscripten_get_now();
        return;
    }
    if (!hiddenSinceMs_) return;
    pausedMs_ += emscripten_get_now() - *hiddenSinceMs_;
    hiddenSinceMs_.reset();
    session_->app().activate();
}

bool WebHost::back() {
    session_->app().pressKey(platform::Key::Back);
    return !session_->app().exited();
}

void WebHost::setOnline(bool online) { network_.setOnline(online); }

std::string WebHost::query(const std::string& line) {
    try {
        const std::vector<Word> words = splitLine(line);
        // The links and sounds queries read the web's own services rather than the stand-ins'.
        if (words.size() == 1 && words[0].text == "url")
            return urls_.opened().empty() ? "none" : urls_.opened().back();
        if (words.size() == 1 && words[0].text == "urls") return std::to_string(urls_.opened().size());
        if (words.size() == 1 && words[0].text == "sounds") return std::to_string(sound_.startedCount("Button"));
        ScenarioContext context{*session_, queryStandIns_, std::cerr};
        // Where a test touches to tap a clip: the point `tap PATH` would use, in stage coordinates.
        if (words.size() == 2 && words[0].text == "centre") {
            const platform::Point p = visibleCentre(session_->game(), words[1].text, "centre");
            return std::to_string(p.x) + " " + std::to_string(p.y);
        }
        return answerQuery(context, words).written();
    } catch (const ScriptError& refused) {
        return std::string("error: ") + refused.what();
    }
}

}  // namespace latchkey::app
