// The game in a browser page: the session drawn on the page's canvas (platform/host/web's browser
// window), stretched to fill it, with the clock fed from the browser's animation frames. The canvas's
// touches, mouse and keys are the player's input, the page's visibility is the phone's screen, the
// browser's back is the back key and navigator.onLine is the network. The page's script (web/host.js)
// calls in through the functions of web_main.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/pointer_cursor.h"
#include "app/scenario/context.h"
#include "app/session.h"
#include "platform/host/sdl_sound.h"
#include "platform/host/web/browser_network.h"
#include "platform/host/web/browser_url_opener.h"
#include "platform/host/web/browser_window.h"

namespace latchkey::app {

class WebHost {
public:
    // The game to be started by startStep(); nothing is opened or read yet. `dataDir` is the folder
    // the page keeps in the browser's storage; `softwareDrawing` asks for the canvas to be drawn
    // without WebGL (browser_window.h).
    WebHost(Options options, std::string dataDir, bool softwareDrawing);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    enum class Start { Going, Done, Failed };
    // One step of the game's start, one per call: the canvas, the art and the session, the game's
    // launch, what the first frame shows made a slice at a time, the first frame presented and the
    // clock started at virtual time 0. Each is a task of its own for the page, which stays
    // responsive meanwhile. Done once the game runs; Failed, with the reason, when any part of it
    // cannot be had.
    Start startStep(std::string& error);
    bool started() const { return step_ == Step::Running; }
    // One animation frame: the clock, the events that came in, the picture. False once the game has
    // exited.
    bool frame();

    // The page was hidden (false) or shown again (true). While hidden the game's clock stands still:
    // the page runs no frames then (web_main.cpp stops them), and the game is frozen by the focus
    // loss anyway. What came in meanwhile is taken before the focus comes back, as a frozen game's.
    void setVisible(bool visible);
    // The browser's back; whether the game kept the page (it exits when it lets the back key through).
    bool back();
    void setOnline(bool online);
    // The answer to a scenario query line ("shell NAME", "level NAME", "label PATH", ...), or
    // "error: ..." when it cannot be answered. "centre PATH" answers "X Y", the stage point that
    // `tap PATH` would touch; "frames", "ticks" and "presents" count the animation frames run, the
    // game's frame ticks and the pictures presented; "drawing" says "webgl" or "software".
    std::string query(const std::string& line);

private:
    enum class Step { Session, Window, Launch, FirstFrame, Running };
    void handle(const platform::WindowEvent& event);
    void handleWaitingEvents();
    platform::TimeMs clock() const;
    void paint();

    Options options_;
    std::string dataDir_;
    bool softwareDrawing_ = false;
    Step step_ = Step::Session;
    platform::BrowserNetwork network_;
    platform::BrowserUrlOpener urls_;
    platform::LateSoundPlayer sound_;
    // The query hook's context wants the headless stand-ins; the web's own services answer the
    // queries about links and sounds (see query()).
    HeadlessServices queryStandIns_;
    std::unique_ptr<platform::SdlVideo> video_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<platform::BrowserWindow> window_;
    // The mouse's look over the canvas; a touch shows none, but is answered while the game is busy.
    std::unique_ptr<PointerCursor> pointer_;
    double startMs_ = 0;
    double pausedMs_ = 0;                  // time spent hidden, left off the game's clock
    std::optional<double> hiddenSinceMs_;  // set while the page is hidden
    long long frames_ = 0;
    long long presents_ = 0;
};

}  // namespace latchkey::app
