// SDL's start and end.
#include "platform/host/sdl_video.h"

#include <SDL2/SDL.h>

namespace latchkey::platform {

std::unique_ptr<SdlVideo> SdlVideo::start(std::string& error, std::string_view refusal) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string(refusal) + ": " + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

}  // namespace latchkey::platform
