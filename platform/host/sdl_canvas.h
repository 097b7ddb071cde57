// The canvas on an SDL renderer: the window's on the desktop, a software one for off-screen pictures.
// Shapes become triangles (SDL_RenderGeometry), text is set with SDL_ttf, and the 800 x 480 stage is
// stretched to the output by a scale of its own on each axis (the aspect ratio is not kept).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/canvas.h"
#include "platform/host/font_cache.h"
#include "platform/host/tessellate.h"

namespace latchkey::platform {

class SdlCanvas final : public Canvas {
public:
    // Rendered text is kept as textures of `renderer`: the renderer and the fonts must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, FontCache& fonts);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Stage pixels to output pixels; for a window, its size in pixels over 800 and over 480.
    void setOutputScale(double sx, double sy);
    double outputScaleX() const { return scaleX_; }
    double outputScaleY() const { return scaleY_; }

    // Call before painting each frame: drops clip rectangles left over and sets blending up.
    void beginFrame();

    void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) override;
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) override;
    void drawGlow(const Rect& stageBox, const Glow& glow, double alpha) override;
    void pushClipRect(const Rect& stageRect) override;
    void popClipRect() override;

    // How often text was set with the font (text drawn again from the cache does not count), and how
    // many rendered texts the cache holds.
    std::size_t textRenders() const { return textRenders_; }
    std::size_t cachedTexts() const { return texts_.size(); }

    // Texts kept at most; past that the ones drawn longest ago are dropped.
    static constexpr std::size_t kTextCacheCapacity = 512;

private:
    struct TextKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        // Spelled out: the WebAssembly build's C++ library has no three-way comparison of strings.
        bool operator<(const TextKey& o) const {
            return std::tie(text, pixelSize, bold, rgb, wrapWidth, align) <
                   std::tie(o.text, o.pixelSize, o.bold, o.rgb, o.wrapWidth, o.align);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };

    Affine toOutput(const Affine& toStage) const { return toStage.then(Affine{scaleX_, scaleY_, 0, 0}); }
    Rect toOutput(const Rect& stageRect) const { return Affine{scaleX_, scaleY_, 0, 0}.apply(stageRect); }
    void fillMesh(const Mesh& mesh, Color color, double alpha);
    void setBlending(SDL_BlendMode mode);
    const TextTexture* textTexture(const TextKey& key, TTF_Font* font);
    SDL_Texture* renderText(const TextKey& key, TTF_Font* font, int& width, int& height);
    void trimTextCache();
    void applyClip();

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::vector<Rect> clips_;  // stage coordinates, each already cut to the one below it
    bool clippedAway_ = false;  // the clip rectangles leave nothing to draw in
    std::optional<SDL_BlendMode> blendMode_;  // the renderer's draw blend mode, once this canvas set it
    std::vector<SDL_Vertex> vertices_;  // reused between shapes, to spare allocations
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t textUses_ = 0;
    std::size_t textRenders_ = 0;
};

}  // namespace latchkey::platform
