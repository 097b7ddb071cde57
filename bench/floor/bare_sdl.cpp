// The floor a start-up is measured against: a bare SDL program doing the least an SDL game does before
// its first picture, built beside the game so that both are timed in one run of the benchmark.
//   latchkey_bare_sdl headless   SDL's software renderer over an 800 x 480 picture, cleared once
//   latchkey_bare_sdl window     a 1000 x 600 window (the game's), its renderer, one present
//   latchkey_bare_sdl window MS  the same window held open MS milliseconds after its first present,
//                                its events taken and its picture presented 30 times a second
// Each prints the CLOCK_MONOTONIC time of its first picture, in nanoseconds, on standard output, and
// exits; the benchmark reads the process's time and peak memory from outside.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int headless() {
    if (SDL_Init(0) != 0) return 1;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld\n", monotonicNs());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    SDL_Quit();
    return 0;
}

int window(int holdMs) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1000, 600, 0);
    SDL_Renderer* renderer = shown ? SDL_CreateRenderer(shown, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const long long firstNs = monotonicNs();
    std::printf("%lld\n", firstNs);
    std::fflush(stdout);
    while (monotonicNs() - firstNs < holdMs * 1000000LL) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_Delay(33);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(shown);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "headless") == 0) return headless();
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "window") == 0) return window(argc == 3 ? std::atoi(argv[2]) : 0);
    std::fprintf(stderr, "usage: latchkey_bare_sdl headless|window [HOLD_MS]\n");
    return 2;
}
