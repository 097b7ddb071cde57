// The browser page's canvas: SDL's window and renderer on it, the mouse's cursors over it, and SDL's
// events of the page turned into the phone's events in stage coordinates. A touch is the finger (one
// finger plays; a second that lands meanwhile is passed over), the mouse works too, and only the
// phone's keys are taken (the others are the browser's). The program keeps the game side, as the
// desktop's does with its window (desktop_window.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/host/sdl_video.h"
#include "platform/host/system_cursors.h"
#include "platform/host/window_event.h"

namespace latchkey::platform {

class BrowserWindow {
public:
    // How the canvas is drawn: through WebGL, or by SDL's software renderer into a 2D canvas, where
    // WebGL cannot be had (no GPU, or a browser that refuses it) or the page asks for it.
    enum class Drawing { Accelerated, Software };
    // The canvas's window and renderer, the fonts its text is set in and the cursors; null, with the
    // reason, when any of them fails. Drawn by the software renderer when `software` is set, and when
    // the accelerated one cannot be had. Needs a started SdlVideo (sdl_video.h) that outlives it.
    static std::unique_ptr<BrowserWindow> open(bool software, std::string& error);
    Drawing drawing() const;
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // The next event waiting, none when the queue is empty. What the phone has no meaning for (other
    // fingers and mouse buttons, key repeats, the browser's keys) is passed over; a cleared canvas
    // (resized, or given back after being lost) is painted whole at the next present().
    std::optional<WindowEvent> nextEvent();

    void showCursor(PointerLook look);
    // A touch screen has no pointer to turn into the busy arrow: a touch the busy game drops gets a
    // passing sign where the finger landed instead (web/host.js draws it), so the player sees that the
    // game heard the touch and is not ready yet.
    void signalDroppedTouch(Point at);

    // Makes what the screen may show, for about `budgetMs` at most, before its first picture is
    // presented (see window_frame.h's presentFirstFrame): true while some is left to make. Called once
    // per task, so that the page stays responsive while the game starts.
    bool prepareFirstFrame(const Screen& screen, double budgetMs);
    // Draws the screen stretched to the canvas, on black, and presents it, unless the canvas shows
    // that picture already: true when it presented. A screen whose display list changed but whose
    // picture did not (a clip playing through frames that draw alike) presents nothing.
    bool present(const Screen& screen);
    // Makes what the screen may show next in the time left before the next tick (see window_frame.h).
    void prepareBetweenFrames(const Screen& screen, double untilNextTickMs);

private:
    struct Parts;
    explicit BrowserWindow(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// The page's clock: milliseconds since the page began, as the browser's performance.now() counts them.
double pageTimeMs();

}  // namespace latchkey::platform
