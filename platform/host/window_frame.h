// What the desktop window and the browser page do alike with their SDL window: the stage stretched to
// the output on each axis, the screen presented only when and (on the software renderer) where it
// changed, what it may show next made in
// the time left between frames, and the keys and pointer places of the phone.
#pragma once

#include <SDL2/SDL.h>

#include "platform/device.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/host/sdl_canvas.h"

namespace latchkey::platform {

// Sets the canvas's scale so that the 800 x 480 stage fills the renderer's output.
void fitStageToOutput(SdlCanvas& canvas, SDL_Renderer* renderer);

// Paints the screen stretched to the output, on black, and presents it (on a software renderer of a
// window, only the parts that changed), unless the output shows it already (the same picture, or
// draw calls that all came out as before): true when it presented.
bool presentScreen(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen);

// Makes what the screen may show next (see SdlCanvas::prepareAhead) in the time before the next frame
// tick, leaving a margin, so that the next frame is never late for it.
void prepareBetweenFrames(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen, double untilNextTickMs);

// Makes what the screen may show, all of it (see SdlCanvas::prepareAhead), in one go: part of
// starting up, before the window starts its frames.
void prepareAllAhead(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen);

// Presents the first picture, then makes what the screen may show (prepareAllAhead), before the window
// starts its frames: part of starting up, like loading the art (the output's first picture costs SDL
// more than any later one). The picture is shown first so that the window is not blank meanwhile.
void presentFirstFrame(SdlCanvas& canvas, SDL_Renderer* renderer, const Screen& screen);

// The phone's key for a key of the keyboard: Escape, Backspace and a back button are Back, F1 and
// a menu key Menu, F3 Search; any other key is Other.
Key phoneKey(SDL_Keycode key);

// A point of the window (in its own units, as SDL's mouse events give them) on the stage.
Point windowToStage(SDL_Window* window, int x, int y);

}  // namespace latchkey::platform
