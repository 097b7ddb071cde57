// The floor a start-up is measured against: a bare SDL program doing the least an SDL game does before
// its first picture, built beside the game so that both are timed in one run of the benchmark.
//   latchkey_bare_sdl headless   SDL's software renderer over an 800 x 480 picture, cleared once
//   latchkey_bare_sdl window     a 1000 x 600 window (the game's), its renderer, one present
// Each prints the CLOCK_MONOTONIC time of its first picture, in nanoseconds, on standard output, and
// exits; the benchmark reads the process's time and peak memory from outside.
#include <SDL.h>

#include <cstdio>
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

int window() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1000, 600, 0);
    SDL_Renderer* renderer = shown ? SDL_CreateRenderer(shown, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld\n", monotonicNs());
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(shown);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "headless") == 0) return headless();
    if (argc == 2 && std::strcmp(argv[1], "window") == 0) return window();
    std::fprintf(stderr, "usage: latchkey_bare_sdl headless|window\n");
    return 2;
}
