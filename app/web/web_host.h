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
    // Opens the canvas, loads the art and the fonts and makes the session; null, with the reason,
    // when any of them fails. `dataDir` is the folder the page keeps in the browser's storage.
    static std::unique_ptr<WebHost> create(const Options& options, const std::string& dataDir, std::string& error);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the game at virtual time 0.
    void start();
    // One animation frame: the clock, the events that came in, the picture. False once the game has
    // exited.
    bool frame();

    // The page was hidden (false) or shown again (true). While hidden the game's clock stands still:
    // the browser sends no frames then, and the game is frozen by the focus loss anyway.
    void setVisible(bool visible);
    // The browser's back; whether the game kept the page (it exits when it lets the back key through).
    bool back();
    void setOnline(bool online);
    // The answer to a scenario query line ("shell NAME", "level NAME", "label PATH", ...), or
    // "error: ..." when it cannot be answered. "centre PATH" answers "X Y", the stage point that
    // `tap PATH` would touch.
    std::string query(const std::string& line);

private:
    WebHost() = default;
    void handle(const platform::WindowEvent& event);
    platform::TimeMs clock() const;
    void paint();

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
};

}  // namespace latchkey::app
