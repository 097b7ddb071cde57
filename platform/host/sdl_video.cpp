// SDL's start and end.
#include "platform/host/sdl_video.h"

#include <SDL2/SDL.h>

namespace latchkey::platform {

namespace {

// Whether SDL_VIDEODRIVER names the driver (it may list several, split by commas).
bool askedFor(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = asked ? asked : "";
    for (;;) {
        const auto comma = names.find(',');
        if (SDL_strcasecmp(std::string(names.substr(0, comma)).c_str(), std::string(driver).c_str()) == 0) return true;
        if (comma == std::string_view::npos) return false;
        names.remove_prefix(comma + 1);
    }
}

std::string describeVariable(const char* name) {
    const char* value = SDL_getenv(name);
    return std::string(name) + (value ? std::string("=") + value : std::string(" unset"));
}

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::start(std::string& error, std::string_view refusal) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string(refusal) + ": " + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen, where no window ever shows: unless that was
    // asked for (tests do), the program would run unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !askedFor(name)) {
        SDL_Quit();
        error = std::string(refusal) + ": no display could be opened (" + describeVariable("DISPLAY") + ", " +
                describeVariable("WAYLAND_DISPLAY") + ")";
        return nullptr;
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

}  // namespace latchkey::platform
