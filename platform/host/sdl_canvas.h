// The canvas on an SDL renderer: the window's on the desktop, a software one for off-screen pictures.
// Shapes become rows of whole pixels (SDL_RenderFillRects), text is set with SDL_ttf, and the 800 x 480
// stage is stretched to the output by a scale of its own on each axis (the aspect ratio is not kept).
//
// Drawing is retained: paintScreen draws nothing when the screen shows what it showed last time.
// Fills and strokes are turned once per shape and transform into rows of whole pixels and kept; the
// renderer fills those as rectangles, one call per fill or stroke, copied when opaque and blended in
// place when not (SDL's software renderer blends each translucent triangle through a picture of its
// own, and rasterises triangles far slower than rectangles). Rows are exact under any clip rectangle,
// which painting part of the screen relies on. On a renderer whose output keeps its pixels (the
// software one), a changed screen is painted again only where its draw calls differ from the last
// picture's, and a view left for another (more than a quarter of the output changed) is kept, calls
// and pixels, so that coming back to it copies its picture and paints only what differs. A large
// repaint leaves out what later opaque rectangles cover (hidden_parts.h) and copies a translucent
// fill over one known colour as their blend. Between frames, prepareAhead makes the shapes and
// texts the screen may show next and reads the picture on screen back for when it is left. Setting
// LATCHKEY_RENDER_CACHE=off in the environment turns all of this off (every frame painted whole),
// to compare.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/canvas.h"
#include "platform/canvas_fingerprint.h"
#include "platform/screen.h"
#include "platform/paint_ahead.h"
#include "platform/host/font_cache.h"
#include "platform/host/hidden_parts.h"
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
    // Call after painting, before the picture is shown or read.
    void finishFrame();

    // Clears to `background` and paints the screen, unless it shows the picture painted last at this
    // output scale (and forgetPicture was not called since): true when it painted.
    bool paintScreen(const Screen& screen, Color background);
    // Where the last paint changed the output (the whole of it, or the parts painted again).
    const std::vector<SDL_Rect>& changedParts() const { return changed_; }
    // The output no longer holds the last picture (a window was uncovered, someone else drew on it).
    void forgetPicture() {
        lastPicture_.reset();
        lastCalls_.reset();
    }

    // The system lost what the window showed (it was uncovered). True when the renderer's picture
    // still holds the last picture, so that presenting it again is enough (an output that keeps its
    // pixels); otherwise the next paint is whole.
    bool outputUncovered() {
        if (retains_ && keepsOutput_ && lastPicture_) return true;
        forgetPicture();
        return false;
    }

    // Sets every text field of the art in its own text ahead of time, so that the first frame of a
    // room, close-up or window finds its texts made; again whenever the output scale changes.
    void prepareTexts(const ArtLibrary& art);
    // Makes what the screen may show soon (the other frames of the clips on it, hidden clips, texts
    // the game has set: see paint_ahead.h): shapes into kept pixel rows, texts set, for about
    // `budgetMs` of work at most, so that the first frame of a room, close-up or window finds them
    // made. Call between frames, as often as there is time; it finds what is new since the last
    // call. True while some are left to make.
    bool prepareAhead(const Screen& screen, double budgetMs);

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
    // How many frames started from a kept view's picture, and how many of those from a view painted
    // ahead.
    std::size_t keptViewsShown() const { return keptViewsShown_; }
    std::size_t aheadViewsShown() const { return aheadViewsShown_; }
    // How many views the game named were painted ahead.
    std::size_t viewsPaintedAhead() const { return viewsPaintedAhead_; }
    bool retains() const { return retains_; }
    // The output holds its pixels from one frame to the next (the software renderer).
    bool keepsOutput() const { return keepsOutput_; }

    // Texts kept at most, besides the prepared ones; past that the ones drawn longest ago are dropped.
    static constexpr std::size_t kTextCacheCapacity = 512;
    // Shape meshes kept at most (a moving shape makes one per position). Made ahead, the shapes of
    // the whole game's art are about 5,000 (160,000 rows, 2.5 MB at 800 x 480): room for them all,
    // so that what is made ahead is not dropped before it shows.
    static constexpr std::size_t kMeshCacheCapacity = 16384;
    // Pictures of views left kept at most (each the output's size: 1.5 MB at 800 x 480).
    static constexpr std::size_t kKeptViewCapacity = 8;
    // Pictures of views painted ahead at most (the game names two rooms and the close-ups of one), in slots of
    // their own so that they never push out the views kept for coming back.
    static constexpr std::size_t kAheadViewCapacity = 12;

private:
    struct TextKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        int boxHeight = 0;
        TextFit fit = TextFit::Wrap;
        // Spelled out: the WebAssembly build's C++ library has no three-way comparison of strings.
        bool operator<(const TextKey& o) const {
            return std::tie(text, pixelSize, bold, rgb, wrapWidth, align, boxHeight, fit) <
                   std::tie(o.text, o.pixelSize, o.bold, o.rgb, o.wrapWidth, o.align, o.boxHeight, o.fit);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
        bool prepared = false;  // made ahead for the art: never dropped
    };
    // What a shape covers at one transform, in output pixels.
    struct KeptShape {
        std::vector<SDL_Rect> fill;
        std::vector<SDL_Rect> stroke;
        std::uint64_t lastUse = 0;
    };

    Affine toOutput(const Affine& toStage) const { return toStage.then(Affine{scaleX_, scaleY_, 0, 0}); }
    Rect toOutput(const Rect& stageRect) const { return Affine{scaleX_, scaleY_, 0, 0}.apply(stageRect); }
    static SDL_Color faded(Color color, double alpha);
    static std::vector<SDL_Rect> rowsOf(const std::vector<std::vector<Point>>& rings);
    static KeptShape tessellate(const ShapeDef& shape, const Affine& full);
    void fillRects(const std::vector<SDL_Rect>& rects, Color color, double alpha);
    const KeptShape& keptShape(const ShapeDef& shape, const Affine& full);
    void setBlending(SDL_BlendMode mode);
    std::optional<TextKey> textKey(const TextDef& def, const std::string& text, const Affine& full) const;
    TextTexture* textTexture(const TextKey& key, TTF_Font* font);
    // Makes the text as drawText would draw it at `full`, unless it is kept already.
    void makeText(const TextDef& def, const std::string& text, const Affine& full);
    SDL_Texture* renderText(const TextKey& key, TTF_Font* font, int& width, int& height);
    void trimTextCache();
    void applyClip();
    // The output pixels a stage box can touch, with a margin for rounding and hairline strokes.
    SDL_Rect outputReach(const Rect& stageBox) const;
    bool outsideDamage(const Rect& stageReach) const;
    // Where `drawn` differs from the picture `shown` drew, in output rectangles to paint again; none
    // when they would cover `below` output pixels or more.
    std::optional<std::vector<SDL_Rect>> damagedRects(const FingerprintCanvas& shown, const FingerprintCanvas& drawn,
                                                      int outputW, int outputH,
                                                      std::size_t below = static_cast<std::size_t>(-1)) const;

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::vector<Rect> clips_;  // stage coordinates, each already cut to the one below it
    bool clippedAway_ = false;  // the clip rectangles leave nothing to draw in
    std::optional<SDL_BlendMode> blendMode_;  // the renderer's draw blend mode, once this canvas set it
    bool retains_ = true;
    bool keepsOutput_ = false;  // the output holds its pixels from one frame to the next
    std::unordered_map<std::string, KeptShape> meshes_;
    std::string meshKey_;  // reused between shapes, to spare allocations
    std::uint64_t meshUses_ = 0;
    std::size_t meshesMade_ = 0;
    PaintAhead paintAhead_;
    PaintFound toMake_;
    std::size_t nextShapeToMake_ = 0, nextTextToMake_ = 0;
    std::optional<std::uint64_t> aheadRevision_;  // the stage's, when last looked at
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
    std::unique_ptr<FingerprintCanvas> lastCalls_;  // the draw calls of the picture shown
    // Views left for another (a room for a close-up, say): their draw calls and their pixels, so that
    // coming back to one copies its picture and paints only what differs from it.
    struct KeptView {
        std::unique_ptr<FingerprintCanvas> calls;
        SDL_Texture* picture = nullptr;
        std::uint64_t lastUse = 0;
    };
    struct KeptOutput {
        double scaleX, scaleY;
        int outputW, outputH;
        Color background;
        bool operator==(const KeptOutput&) const = default;
    };
    std::vector<KeptView> keptViews_;
    std::optional<KeptOutput> keptOutput_;  // the output all the kept views are of
    SDL_Texture* spareView_ = nullptr;  // a kept view's texture no longer needed, of the output's size
    std::size_t keptViewsShown_ = 0;
    std::uint64_t viewUses_ = 0;
    // The picture on screen read back between frames with the calls that drew it, so that leaving
    // it keeps it without reading it back then, in the first frame of the next view.
    std::optional<KeptView> shownView_;
    // Reads the picture on screen back into `into` (a texture of the output's size, made when null):
    // false when it cannot.
    bool readOutput(SDL_Texture*& into, int outputW, int outputH);
    void readBackShownView();
    void keepShownView(int outputW, int outputH);
    // The views the stage names as coming next (Stage::viewsAhead), painted off screen between frames
    // with their draw calls: entering one copies its picture and paints again what differs from it.
    struct AheadView {
        Stage::ViewAhead view;
        KeptView kept;
    };
    std::vector<AheadView> aheadViews_;
    double aheadViewMs_ = 1;  // what painting the last one took: none begun in less time than that
    std::size_t viewsPaintedAhead_ = 0, aheadViewsShown_ = 0;
    // Paints the next named view not yet painted, when `budgetMs` and `until` leave time for it: true
    // when one was painted or is left for a later call.
    bool paintAViewAhead(const Screen& screen, double budgetMs, std::chrono::steady_clock::time_point until);
    std::vector<SDL_Rect> comeBackToKeptView(const FingerprintCanvas& drawn, int outputW, int outputH,
                                             std::vector<SDL_Rect> parts);
    void dropKeptViews();
    std::optional<SDL_Rect> damage_;  // while repainting part of the output: that part
    std::vector<SDL_Rect> changed_;   // see changedParts
    bool changedWhole_ = false;       // the paint under way changes the whole output
    std::vector<SDL_Rect> copiedChanges_;  // where a view copied back by it differs from the picture before
    // A large repaint goes over the screen twice: first to find the opaque rectangles (findingCovers_),
    // then to draw, leaving out what they hide (hiding_). Draw calls are numbered in order (calls_).
    HiddenParts hidden_;
    bool findingCovers_ = false;
    bool hiding_ = false;
    std::size_t calls_ = 0;
    SDL_Rect clipOut_{};             // what the renderer's clip rectangle lets through, in output pixels
    std::vector<SDL_Rect> visible_;  // reused between calls, to spare allocations
    // Paints `part` of the output (the whole of it, or where it changed) on `background`.
    void paintPart(const std::function<void(Canvas&)>& paint, const SDL_Rect& part, Color background, bool hide);
    // What going over for covers found of each call, by number (0: the background).
    struct CallFound {
        const KeptShape* shape = nullptr;  // kept shapes stay where they are until the frame is finished
        SDL_Rect reach{0, 0, 0, 0};        // the pixels it can touch, cut to its clip
        std::optional<SDL_Rect> plain;     // where it leaves one colour, `colour`, whatever was under it
        SDL_Color colour{};
        std::optional<SDL_Color> blended;  // a translucent fill's colour over the one colour under it
    };
    std::vector<CallFound> found_;
    std::map<std::uint64_t, SDL_Color> blends_;  // (under, over) to their blend, on the kept output
    CallFound& foundNow();
    void noteReach(const Rect& stageReach);
    // Notes what the shape drawn now covers, the colour it leaves, and its kept shape.
    void findCovers(const ShapeDef& shape, const KeptShape& kept, const Rect& stageReach, double alpha);
    // The call before the one now whose reach meets `box` last, if any.
    const CallFound* lastTouching(const SDL_Rect& box) const;
    // `over` blended on `under` as the renderer blends it, tried on the pixel `at`, which this frame
    // paints again afterwards.
    SDL_Color blendOf(SDL_Color under, SDL_Color over, const SDL_Rect& at);
    void noteBackground(const SDL_Rect& part, Color background);
    // False when the call numbered last, reaching `stageReach`, has nothing to draw: nothing shows of
    // it, or the screen is gone over to find covers.
    bool drawsCall(const Rect& stageReach);
    // What of `rects` the current call shows.
    const std::vector<SDL_Rect>& shownOf(const std::vector<SDL_Rect>& rects);
};

}  // namespace latchkey::platform
