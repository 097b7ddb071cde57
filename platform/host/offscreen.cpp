// Off-screen pictures of the screen on SDL's software renderer (see offscreen.h).
#include "platform/host/offscreen.h"

#include <SDL2/SDL.h>

#include "platform/host/font_cache.h"
#include "platform/host/png_writer.h"
#include "platform/host/sdl_canvas.h"

namespace latchkey::platform {

// Paints screens into a picture in memory and hands them back as RGBA bytes or a PNG file. Parts
// owns the SDL surface, the software renderer drawing into it, the fonts and the canvas;
// OffscreenRenderer forwards its calls to that canvas. A render paints, then reads the surface
// back, even when the paint found nothing to change. The two free functions at the end share one
// renderer made on first use, so what the canvas keeps carries over from one call to the next.
struct OffscreenRenderer::Parts {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlCanvas> canvas;

    ~Parts() {
        canvas.reset();  // its textures belong to the renderer
        // The renderer draws into the surface, so it goes first. The fonts the canvas refers to go
        // last, as a member destroyed after this body.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defaulted here because deleting a Parts needs its full definition, which the header lacks.
OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(std::string& error) {
    auto parts = std::make_unique<Parts>();
    parts->fonts = FontCache::openDejaVuSans(error);
    if (!parts->fonts) return nullptr;
    // The software renderer's own pixel format, so that it draws on its fast paths.
    parts->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!parts->surface) {
        error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
        return nullptr;
    }
    parts->renderer = SDL_CreateSoftwareRenderer(parts->surface);
    if (!parts->renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    parts->canvas = std::make_unique<SdlCanvas>(parts->renderer, *parts->fonts);
    // The constructor is private, so make_unique cannot call it. Moving parts leaves the FontCache
    // where it is on the heap, so the canvas's reference to it still holds.
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(parts)));
}

std::vector<std::uint8_t> OffscreenRenderer::render(const Screen& screen) {
    paint(screen);
    return pixels();
}

bool OffscreenRenderer::paint(const Screen& screen) {
    const bool painted = parts_->canvas->paintScreen(screen, Color{255, 255, 255, 255});
    // SDL may queue draw calls; pixels() reads the surface's memory directly, so they must be
    // carried out first.
    SDL_RenderFlush(parts_->renderer);
    return painted;
}

std::vector<std::uint8_t> OffscreenRenderer::pixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    const SDL_Surface* surface = parts_->surface;
    // The surface's own pitch is passed because its rows may be padded; the output rows are packed
    // at 800 * 4 = 3200 bytes. RGBA32 means the byte order R, G, B, A on either endianness.
    if (SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4) != 0)
        return {};
    return pixels;
}

void OffscreenRenderer::forgetPicture() { parts_->canvas->forgetPicture(); }

void OffscreenRenderer::prepareTexts(const ArtLibrary& art) { parts_->canvas->prepareTexts(art); }

bool OffscreenRenderer::prepareAhead(const Screen& screen, double budgetMs) {
    return parts_->canvas->prepareAhead(screen, budgetMs);
}

std::size_t OffscreenRenderer::textRenders() const { return parts_->canvas->textRenders(); }

std::size_t OffscreenRenderer::meshesMade() const { return parts_->canvas->meshesMade(); }

std::size_t OffscreenRenderer::keptViewsShown() const { return parts_->canvas->keptViewsShown(); }
std::size_t OffscreenRenderer::aheadViewsShown() const { return parts_->canvas->aheadViewsShown(); }
std::size_t OffscreenRenderer::viewsPaintedAhead() const { return parts_->canvas->viewsPaintedAhead(); }

std::vector<Rect> OffscreenRenderer::changedParts() const {
    std::vector<Rect> parts;
    for (const SDL_Rect& r : parts_->canvas->changedParts())
        parts.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    return parts;
}

namespace {

// Made at the first screenshot and kept until the program ends; none while it cannot be made.
OffscreenRenderer* sharedRenderer(std::string& error) {
    static std::unique_ptr<OffscreenRenderer> shared;
    if (!shared) shared = OffscreenRenderer::create(error);
    return shared.get();
}

}  // namespace

bool renderScreenToPng(const Screen& screen, const std::filesystem::path& file, std::string& error) {
    OffscreenRenderer* renderer = sharedRenderer(error);
    if (!renderer) {
        error = file.string() + ": " + error;
        return false;
    }
    // Copied out before anything is made ahead, so the PNG holds this screen whatever the canvas
    // does afterwards.
    const auto pixels = renderer->render(screen);
    if (pixels.empty()) {
        error = file.string() + ": cannot read the off-screen picture: " + SDL_GetError();
        return false;
    }
    // As the window does between frames: what the screen may show next is made ahead, so that the
    // next screenshots are drawn from it (and the pixel tests prove it never shows a stale picture).
    constexpr double kBudgetMs = 1000;
    // Each call gets the full budget again, so it applies to one step, not to the loop, which ends
    // once nothing is left to make.
    while (renderer->prepareAhead(screen, kBudgetMs)) {
    }
    return writePng(file, pixels, OffscreenRenderer::kWidth, OffscreenRenderer::kHeight, error);
}

std::vector<std::uint8_t> renderScreenToPixels(const Screen& screen) {
    std::string error;
    OffscreenRenderer* renderer = sharedRenderer(error);
    return renderer ? renderer->render(screen) : std::vector<std::uint8_t>{};
}

}  // namespace latchkey::platform
