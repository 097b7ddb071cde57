// The desktop program: an SDL window that shows the screen stretched to it, feeds the virtual clock
// from the wall clock and turns mouse, keys and focus into the phone's events.
#include "app/desktop.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>

#include "app/session.h"
#include "platform/host/font_cache.h"
#include "platform/host/sdl_canvas.h"
#include "platform/host/sdl_sound.h"
#include "platform/host/system_network.h"
#include "platform/host/system_url_opener.h"

namespace latchkey::app {

namespace {

// Runs the game in an SDL window until the window is closed, the app exits or the quit-after time
// has passed. Set-up goes from the data folder through the session and sound to the window, fonts
// and canvas; a step found to fail prints its reason and returns 1 for SDL trouble or 2 otherwise.
// Each pass of the loop then hands waiting events to the session, advances its virtual clock to
// the time since the start, paints if needed and sleeps towards the next tick. Teardown runs in a
// fixed order: timer, session, canvas, window, SDL.
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;

// The sound library comes with the art, which the session loads: this player counts from the start
// and is heard once the session has made the real one.
class LateSoundPlayer : public platform::SoundPlayer {
public:
    void attach(std::unique_ptr<platform::SdlSoundPlayer> player) { player_ = std::move(player); }
    void play(const std::string& name) override {
        ++started_[name];
        if (player_) player_->play(name);
    }
    void stopAll() override {
        // Before attach there is no player and so nothing to silence; the counts of started sounds
        // stay as they are.
        if (player_) player_->stopAll();
    }

private:
    std::unique_ptr<platform::SdlSoundPlayer> player_;
};

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    // Each pointer is tested because set-up can stop halfway, with a window but no renderer or
    // cursors. The renderer goes before the window it draws to.
    ~SdlWindow() {
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// Scales a mouse position by the window's current size, so resizing needs no bookkeeping: x = 250
// in a window 1000 wide gives a quarter of the stage's width. The lower bound of 1 keeps a
// zero-sized window from dividing by zero.
platform::Point toStage(SDL_Window* window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {x * platform::Stage::kWidth / std::max(w, 1), y * platform::Stage::kHeight / std::max(h, 1)};
}

// Keys without a case of their own become Other instead of being dropped, so the app still hears
// of them.
std::optional<platform::Key> phoneKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return platform::Key::Back;
        case SDLK_F1:
        case SDLK_MENU: return platform::Key::Menu;
        case SDLK_F3: return platform::Key::Search;
        default: return platform::Key::Other;
    }
}

// The hand cursor shows over a clip that asks for it, as a finger-sized target would on a phone.
bool wantsHand(Session& session, platform::Point p) {
    // Climbs from the clip under the point through its parents, so a child drawn inside a clip
    // that asks for the hand shows the hand too.
    for (platform::ClipRef clip = session.stage().hitTest(p); clip; clip = clip->parent())
        if (clip->pointerCursor()) return true;
    return false;
}

}  // namespace

int runDesktop(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "latchkey: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    // Declared ahead of the other locals so that it is destroyed last: SDL_Quit must come after
    // the window, renderer and cursors are freed, on the early returns as well.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;

    std::string error;
    const auto dataDir = desktopDataDir(options);
    if (!ensureFolder(dataDir, error)) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    platform::SystemNetwork network;
    platform::SystemUrlOpener urls;
    // Outlives the session, which is given a reference to it and is declared after it.
    LateSoundPlayer sound;
    auto session = Session::create(options, dataDir, HostServices{network, urls, sound}, error);
    if (!session) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    sound.attach(std::make_unique<platform::SdlSoundPlayer>(session->art().sounds));

    SdlWindow sdl;
    sdl.window = SDL_CreateWindow("Latchkey", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                  kWindowHeight, SDL_WINDOW_RESIZABLE);
    if (sdl.window) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software where no accelerated renderer can be had. A window that
    // failed to open leaves the renderer null too, so the one check below covers both.
    if (sdl.window && !sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        std::cerr << "latchkey: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    sdl.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    sdl.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    auto fonts = platform::FontCache::openDejaVuSans(error);
    if (!fonts) {
        std::cerr << "latchkey: " << error << "\n";
        return 2;
    }
    {
        // The inner block ends the canvas before the fonts and the renderer it was built on.
        platform::SdlCanvas canvas(sdl.renderer, *fonts);
        canvas.prepareTexts(session->art());
        // The timer runs on the session's loop, so the network is polled as the virtual clock
        // advances, on this same thread.
        auto networkPoll = std::make_unique<platform::RepeatingTimer>(
            session->loop(), platform::SystemNetwork::kPollPeriodMs, [&network] { network.pollNow(); });
        networkPoll->start();
        session->start();

        // Zero of the virtual clock, taken after the session has started, so the time spent on
        // set-up is not made up as a burst of ticks in the first pass.
        const Uint64 startMs = SDL_GetTicks64();
        bool running = true;
        while (running && !session->app().exited()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (event.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_WINDOWEVENT:
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) session->app().deactivate();
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) session->app().activate();
                        // The window has lost what it showed. Without this an unchanged screen
                        // would be skipped by paintScreen and the window left unrepaired.
                        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) canvas.forgetPicture();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (event.button.button == SDL_BUTTON_LEFT)
                            session->screen().pointerDown(toStage(sdl.window, event.button.x, event.button.y));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (event.button.button == SDL_BUTTON_LEFT)
                            session->screen().pointerUp(toStage(sdl.window, event.button.x, event.button.y));
                        break;
                    case SDL_MOUSEMOTION: {
                        const auto p = toStage(sdl.window, event.motion.x, event.motion.y);
                        session->screen().pointerMove(p);
                        SDL_SetCursor(wantsHand(*session, p) ? sdl.hand : sdl.arrow);
                        break;
                    }
                    case SDL_KEYDOWN:
                        // A key held down makes SDL send repeats; the app gets one press for them
                        // all.
                        if (!event.key.repeat) {
                            if (auto key = phoneKey(event.key.keysym.sym)) session->app().pressKey(*key);
                        }
                        break;
                    default: break;
                }
            }
            // Measured from the start rather than summed pass by pass, so sleeps that run long do
            // not add up to a drift.
            const auto elapsed = static_cast<platform::TimeMs>(SDL_GetTicks64() - startMs);
            session->loop().advanceTo(elapsed);
            // Ends the loop only after this pass has been drawn, so the last state reached is
            // still painted.
            if (options.quitAfterMs && elapsed >= *options.quitAfterMs) running = false;

            int w = 1, h = 1;
            // The size in pixels, which on a high-density display can exceed the window size that
            // mouse positions are measured in.
            SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
            canvas.setOutputScale(w / platform::Stage::kWidth, h / platform::Stage::kHeight);
            // A screen that shows what it showed is not drawn again: the window still shows it.
            if (canvas.paintScreen(session->screen(), {0, 0, 0, 255})) SDL_RenderPresent(sdl.renderer);

            const auto next = session->loop().nextTickTime();
            // Read again because events, ticks and drawing have used up time since `elapsed` was
            // taken.
            const auto now = static_cast<platform::TimeMs>(SDL_GetTicks64() - startMs);
            // With the next tick at 120 and now at 100 it sleeps 20 ms; with the tick at 500 it
            // sleeps 33, so that events are soon looked at again. The test also keeps a negative
            // difference out of the unsigned cast.
            if (next > now) SDL_Delay(static_cast<Uint32>(std::min<platform::TimeMs>(next - now, 33)));
        }
        // The timer holds on to the session's loop, so it has to go first.
        networkPoll.reset();
        session.reset();  // the game and its clips go before the canvas and the window
    }
    return 0;
}

}  // namespace latchkey::app
