// The game's window on the desktop: SDL's window, renderer and cursors, and its event pump turned into
// the phone's events in stage coordinates. The program keeps the game side: what each event does, the
// clock and the frame pace.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/host/sdl_video.h"
#include "platform/host/system_cursors.h"
#include "platform/host/window_event.h"

namespace latchkey::platform {

class FontCache;
struct ArtLibrary;

class DesktopWindow {
public:
    // Opens the window (resizable, at width x height) with its renderer and cursors; null, with the
    // reason, when there is no window to be had. Needs a started SdlVideo (sdl_video.h) that outlives it.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height,
                                               std::string& error);

    // The fonts the window's text is set in; until they are given, present() draws nothing.
    void useFonts(std::unique_ptr<FontCache> fonts);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The next event waiting, none when the queue is empty. Events the phone has no meaning for (other
    // mouse buttons, key repeats, window moves) are passed over.
    std::optional<WindowEvent> nextEvent();

    void showCursor(PointerLook look);

    // The window's title bar: where the desktop tells the player what the game cannot show on stage.
    void setTitle(const std::string& title);

    // Draws the screen stretched to the window, on black, and shows it, unless the window shows it
    // already (see presentScreen in window_frame.h): true when it presented.
    bool present(const Screen& screen);
    // Makes the art's texts before their first frame, so entering a room costs no more than a steady frame.
    void prepareTexts(const ArtLibrary& art);
    // Presents the screen's first picture, as soon as it is painted.
    void presentFirstFrame(const Screen& screen);
    // Makes what the screen may show, all of it, before the frames start (see window_frame.h).
    void prepareAllAhead(const Screen& screen);
    // Makes what the screen may show next in the time left before the next tick (see window_frame.h).
    void prepareBetweenFrames(const Screen& screen, double untilNextTickMs);

private:
    struct Parts;
    explicit DesktopWindow(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace latchkey::platform
