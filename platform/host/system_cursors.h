// The pointer's looks the game asks for, drawn by the system: SDL's own cursors on the desktop, the
// canvas's CSS cursor in the browser.
#pragma once

struct SDL_Cursor;

namespace latchkey::platform {

// The hand over a target that asks for it, the busy arrow while taps are dropped, else the arrow.
enum class PointerLook { Arrow, Hand, Busy };

// Needs SDL's video started; made once, with the window.
class SystemCursors {
public:
    SystemCursors();
    ~SystemCursors();
    SystemCursors(const SystemCursors&) = delete;
    SystemCursors& operator=(const SystemCursors&) = delete;

    // Set only on a change: setting a cursor makes SDL draw it again.
    void show(PointerLook look);

private:
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* busy_ = nullptr;
};

}  // namespace latchkey::platform
