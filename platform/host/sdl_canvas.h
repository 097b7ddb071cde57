// The canvas on an SDL renderer: the window's on the desktop, a software one for off-screen pictures.
// Shapes become triangles (SDL_RenderGeometry), text is set with SDL_ttf, and the 800 x 480 stage is
// stretched to the output by a scale of its own on each axis (the aspect ratio is not kept).
//
// Drawing is retained: paintScreen draws nothing when the screen shows what it showed last time.
// Areas (fills, and the strokes of closed shapes) are turned once per shape and transform into rows
// of whole pixels and kept; the renderer fills those as rectangles, in one call per shape, copied
// when opaque and blended in place when not (SDL's software renderer blends a translucent triangle
// through a picture of its own). Lines stay triangles, batched into one call per run of one blend
// mode. Setting LATCHKEY_RENDER_CACHE=off in the environment turns the kept picture and shapes off,
// to compare.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/canvas.h"
#include "platform/screen.h"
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
    // Call after painting, before the picture is shown or read: draws what is still batched.
    void finishFrame();

    // Clears to `background` and paints the screen, unless it shows the picture painted last at this
    // output scale (and forgetPicture was not called since): true when it painted.
    bool paintScreen(const Screen& screen, Color background);
    // The output no longer holds the last picture (a window was uncovered, someone else drew on it).
    void forgetPicture() { lastPicture_.reset(); }

    // Sets every text field of the art in its own text ahead of time, so that the first frame of a
    // room, close-up or window finds its texts made; again whenever the output scale changes.
    void prepareTexts(const ArtLibrary& art);

    void drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) override;
    void drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) override;
    void drawGlow(const Rect& stageBox, const Glow& glow, double alpha) override;
    void pushClipRect(const Rect& stageRect) override;
    void popClipRect() override;

    // How often text was set with the font (text drawn again from the cache does not count), and how
    // many rendered texts the cache holds.
    std::size_t textRenders() const { return textRenders_; }
    std::size_t cachedTexts() const { return texts_.size(); }
    // How many shapes were tessellated (not found kept).
    std::size_t meshesMade() const { return meshesMade_; }
    bool retains() const { return retains_; }

    // Texts kept at most, besides the prepared ones; past that the ones drawn longest ago are dropped.
    static constexpr std::size_t kTextCacheCapacity = 512;
    // Shape meshes kept at most (a moving shape makes one per position).
    static constexpr std::size_t kMeshCacheCapacity = 4096;

private:
    struct TextKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
        bool prepared = false;  // made ahead for the art: never dropped
    };
    // What a shape covers at one transform, in output pixels: pixel rows for areas, triangles for lines.
    struct KeptShape {
        std::vector<SDL_Rect> fill;
        std::vector<SDL_Rect> stroke;
        Mesh line;
        std::uint64_t lastUse = 0;
    };
    // Triangles waiting for one SDL_RenderGeometry call, all of one blend mode.
    struct Batch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    };

    Affine toOutput(const Affine& toStage) const { return toStage.then(Affine{scaleX_, scaleY_, 0, 0}); }
    Rect toOutput(const Rect& stageRect) const { return Affine{scaleX_, scaleY_, 0, 0}.apply(stageRect); }
    static SDL_Color faded(Color color, double alpha);
    static std::vector<SDL_Rect> rowsOf(const std::vector<std::vector<Point>>& rings);
    static KeptShape tessellate(const ShapeDef& shape, const Affine& full);
    void fillMesh(const Mesh& mesh, Color color, double alpha);
    void fillRects(const std::vector<SDL_Rect>& rects, Color color, double alpha);
    void flushBatch();
    const KeptShape& keptShape(const ShapeDef& shape, const Affine& full);
    void setBlending(SDL_BlendMode mode);
    std::optional<TextKey> textKey(const TextDef& def, const std::string& text, const Affine& full) const;
    TextTexture* textTexture(const TextKey& key, TTF_Font* font);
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
    bool retains_ = true;
    Batch batch_;
    std::unordered_map<std::string, KeptShape> meshes_;
    std::string meshKey_;  // reused between shapes, to spare allocations
    std::uint64_t meshUses_ = 0;
    std::size_t meshesMade_ = 0;
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t textUses_ = 0;
    std::size_t textRenders_ = 0;
    const ArtLibrary* preparedArt_ = nullptr;
    struct ShownPicture {
        ScreenPicture picture;
        double scaleX, scaleY;
        int outputW, outputH;
        Color background;
    };
    std::optional<ShownPicture> lastPicture_;
};

}  // namespace latchkey::platform
