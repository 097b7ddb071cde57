// The host: the core, SDL and the OS.
#include <SDL2/SDL.h>
#include <unistd.h>
#include "platform/core.h"
#include "platform/host/window.h"
