// The browser's host: the desktop host's parts, SDL and emscripten.
#include <SDL.h>
#include <emscripten.h>
#include "platform/core.h"
#include "platform/host/window.h"
