// Pictures of the screen without a window: screenshots of headless runs, pixel tests, the render
// bench. The same canvas as the window's, on a software renderer over an 800 x 480 RGBA picture.
// Needs no video driver and no display, only SDL_ttf and the fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace latchkey::platform {

// Keeps its picture, renderer, fonts and rendered text between pictures, for callers that take many.
class OffscreenRenderer {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    // Null, with a message, when the fonts are missing or SDL cannot make the picture.
    static std::unique_ptr<OffscreenRenderer> create(std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The screen painted on white: kWidth * kHeight pixels, row by row from the top, as R, G, B, A.
    std::vector<std::uint8_t> render(const Screen& screen);
    // Paints the screen on white unless the picture already shows it (see SdlCanvas::paintScreen);
    // true when it painted.
    bool paint(const Screen& screen);
    // The picture as render gives it; empty when SDL cannot read it.
    std::vector<std::uint8_t> pixels() const;
    // The next paint draws even if the screen did not change.
    void forgetPicture();
    // Makes the art's texts ahead of their first frame (see SdlCanvas::prepareTexts).
    void prepareTexts(const ArtLibrary& art);
    // Makes the shapes and texts the screen may show soon ahead of their first frame (see
    // SdlCanvas::prepareAhead); true while some are left.
    bool prepareAhead(const Screen& screen, double budgetMs);
    // How many texts and meshes were made so far, how many frames began from a kept view (and of
    // those from a view painted ahead), and how many views were painted ahead.
    std::size_t textRenders() const;
    std::size_t meshesMade() const;
    std::size_t keptViewsShown() const;
    std::size_t aheadViewsShown() const;
    std::size_t viewsPaintedAhead() const;
    // Where the last paint changed the picture, in its pixels (see SdlCanvas::changedParts).
    std::vector<Rect> changedParts() const;

private:
    struct Parts;
    explicit OffscreenRenderer(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// Writes the screen as an 800 x 480 PNG; false, with a message, if it cannot (no file is left then).
// Screenshots share one renderer for the whole program, so that what it keeps from one picture to
// the next (the picture itself, meshes, texts) serves the next screenshot too.
bool renderScreenToPng(const Screen& screen, const std::filesystem::path& file, std::string& error);

// The screen's pixels as OffscreenRenderer::render gives them, from the shared renderer; empty when
// no picture can be made (renderScreenToPng says why).
std::vector<std::uint8_t> renderScreenToPixels(const Screen& screen);

}  // namespace latchkey::platform
