// Drawing shapes, text, glows and clip rectangles on an SDL renderer (see sdl_canvas.h).
#include "platform/host/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/canvas_fingerprint.h"
#include "platform/text_layout.h"

namespace latchkey::platform {

namespace {

Uint8 toByte(double value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 255.0))); }

std::uint32_t packRgb(Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

float toFloat(double value) { return static_cast<float>(value); }

bool retainingWanted() {
    const char* setting = std::getenv("LATCHKEY_RENDER_CACHE");
    return !(setting && std::strcmp(setting, "off") == 0);
}

// Drops the quarter of `cache` used longest ago, keeping entries `pinned` says to keep; `drop` frees
// an entry's resources. A quarter at a time, so that trimming is rare.
template <typename Map, typename Pinned, typename Drop>
void dropLeastRecentlyUsed(Map& cache, Pinned pinned, Drop drop) {
    std::vector<std::uint64_t> uses;
    uses.reserve(cache.size());
    for (const auto& entry : cache)
        if (!pinned(entry.second)) uses.push_back(entry.second.lastUse);
    if (uses.empty()) return;
    const auto cut = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4);
    std::nth_element(uses.begin(), cut, uses.end());
    const std::uint64_t oldestKept = *cut;
    for (auto it = cache.begin(); it != cache.end();) {
        if (!pinned(it->second) && it->second.lastUse < oldestKept) {
            drop(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// SDL's software renderer draws on a picture that stays as it is between frames; others (GL) may
// hand back any picture after a present.
bool outputKeepsItsPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts), retains_(retainingWanted()), keepsOutput_(outputKeepsItsPixels(renderer)) {
    beginFrame();
}

SdlCanvas::~SdlCanvas() {
    for (auto& entry : texts_) SDL_DestroyTexture(entry.second.texture);
    dropKeptViews();
}

void SdlCanvas::setOutputScale(double sx, double sy) {
    const bool changed = sx != scaleX_ || sy != scaleY_;
    scaleX_ = sx;
    scaleY_ = sy;
    applyClip();
    if (!changed) return;
    // Texts and shapes are made at the output's size: the prepared ones are the wrong size now.
    if (preparedArt_) prepareTexts(*preparedArt_);
    paintAhead_.forget();
    aheadRevision_.reset();
}

void SdlCanvas::beginFrame() {
    blendMode_.reset();  // someone else may have drawn on the renderer since
    clips_.clear();
    applyClip();
}

void SdlCanvas::finishFrame() {
    if (meshes_.size() > kMeshCacheCapacity)
        dropLeastRecentlyUsed(meshes_, [](const KeptShape&) { return false; }, [](KeptShape&) {});
}

void SdlCanvas::setBlending(SDL_BlendMode mode) {
    // Shapes are drawn without a texture, and those take the renderer's blend mode.
    if (blendMode_ == mode) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    blendMode_ = mode;
}

SDL_Color SdlCanvas::faded(Color color, double alpha) {
    return {color.r, color.g, color.b, toByte(color.a * std::clamp(alpha, 0.0, 1.0))};
}

void SdlCanvas::fillRects(const std::vector<SDL_Rect>& rects, Color color, double alpha) {
    if (clippedAway_ || rects.empty()) return;
    const SDL_Color c = faded(color, alpha);
    if (c.a == 0) return;
    // Opaque rows are copied rather than blended; translucent ones are blended row by row, which the
    // software renderer does in place (a triangle it blends through a picture of its own).
    setBlending(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
}

std::vector<SDL_Rect> SdlCanvas::rowsOf(const std::vector<std::vector<Point>>& rings) {
    const std::vector<PixelRect> rows = fillRows(rings);
    std::vector<SDL_Rect> rects;
    rects.reserve(rows.size());
    for (const PixelRect& r : rows) rects.push_back({r.x, r.y, r.w, r.h});
    return rects;
}

const SdlCanvas::KeptShape& SdlCanvas::keptShape(const ShapeDef& shape, const Affine& full) {
    // Keyed by what the pixels depend on: the geometry, which of fill and stroke there are, and the
    // transform to the output. Not the colours, not where the shape came from.
    meshKey_.clear();
    appendShapeGeometry(meshKey_, shape);
    appendAffine(meshKey_, full);
    meshKey_.push_back(shape.fill ? 'f' : '-');
    meshKey_.push_back(shape.stroke ? 's' : '-');
    if (!retains_) meshes_.clear();
    auto it = meshes_.find(meshKey_);
    if (it == meshes_.end()) {
        it = meshes_.emplace(meshKey_, tessellate(shape, full)).first;
        ++meshesMade_;
    }
    it->second.lastUse = ++meshUses_;
    return it->second;
}

SdlCanvas::KeptShape SdlCanvas::tessellate(const ShapeDef& shape, const Affine& full) {
    std::vector<Point> outline;
    bool closed = true;
    switch (shape.kind) {
        case ShapeKind::Rect:
            outline = rectOutline(full.apply(shape.box));
            break;
        case ShapeKind::RoundRect:
            outline = roundRectOutline(full.apply(shape.box), shape.radius * std::abs(full.sx),
                                       shape.radius * std::abs(full.sy));
            break;
        case ShapeKind::Ellipse:
            outline = ellipseOutline(full.apply(shape.box));
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Line:
            outline.reserve(shape.points.size());
            for (const Point& p : shape.points) outline.push_back(full.apply(p));
            closed = shape.kind == ShapeKind::Polygon;
            break;
    }

    KeptShape kept;
    if (closed && shape.fill) kept.fill = rowsOf({outline});
    if (closed ? shape.stroke.has_value() : (shape.stroke || shape.fill)) {
        // Strokes scale with the shape, but never thinner than a pixel, so that hairlines stay visible.
        const double width = std::max(1.0, shape.strokeWidth * std::sqrt(std::abs(full.sx * full.sy)));
        if (closed) kept.stroke = rowsOf(strokeRings(outline, width));
        // A line, or an outline too thin to have an inside, keeps its round caps.
        if (kept.stroke.empty()) kept.stroke = rowsOf(triangleRings(strokePath(outline, closed, width)));
    }
    return kept;
}

void SdlCanvas::drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) {
    ++calls_;
    if (clippedAway_ || alpha <= 0 || outsideDamage(shapeReach(shape, toStage))) return;
    const Rect reach = shapeReach(shape, toStage);
    if (findingCovers_) return findCovers(shape, keptShape(shape, toOutput(toStage)), reach, alpha);
    if (!drawsCall(reach)) return;
    // Found already when the screen was gone over for covers.
    const CallFound* found = hiding_ && calls_ < found_.size() && found_[calls_].shape ? &found_[calls_] : nullptr;
    const KeptShape& kept = found ? *found->shape : keptShape(shape, toOutput(toStage));
    if (shape.fill && shape.kind != ShapeKind::Line) {
        if (found && found->blended) {
            // A translucent fill over one known colour, copied as their blend: the same pixels.
            const SDL_Color c = *found->blended;
            fillRects(shownOf(kept.fill), Color{c.r, c.g, c.b, c.a}, 1);
        } else {
            fillRects(shownOf(kept.fill), *shape.fill, alpha);
        }
    }
    // A line is all stroke; one given only a fill colour is drawn in that colour.
    const std::optional<Color> strokeColor = shape.kind != ShapeKind::Line ? shape.stroke : (shape.stroke ? shape.stroke : shape.fill);
    if (!strokeColor) return;
    fillRects(shownOf(kept.stroke), *strokeColor, alpha);
}

SDL_Texture* SdlCanvas::renderText(const TextKey& key, TTF_Font* font, int& width, int& height) {
    // The field in the font's pixels, laid out as the art lint lays it out.
    TextDef field;
    field.size = key.pixelSize;
    field.box = Rect{0, 0, static_cast<double>(key.wrapWidth), static_cast<double>(key.boxHeight)};
    field.bold = key.bold;
    field.fit = key.fit;
    const TextLayout laid = layoutText(field, key.text, 1, fonts_);
    if (laid.pixelSize != key.pixelSize) font = fonts_.font(laid.pixelSize, key.bold);
    if (!font) return nullptr;
    const auto& lines = laid.lines;
    const int lineSkip = fonts_.lineSkip(laid.pixelSize, key.bold);
    std::vector<SDL_Surface*> rendered;
    rendered.reserve(lines.size());
    width = 1;
    const SDL_Color color{Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255};
    for (const auto& line : lines) {
        SDL_Surface* surface = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color);
        if (surface) width = std::max(width, surface->w);
        rendered.push_back(surface);
    }
    height = std::max(1, lineSkip * static_cast<int>(lines.size()));

    // All lines on one picture, each aligned within the widest, so a field is one texture.
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(block, nullptr, 0);
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* line = rendered[i];
            if (!line) continue;
            int x = 0;
            if (key.align == TextAlign::Centre) x = (width - line->w) / 2;
            if (key.align == TextAlign::Right) x = width - line->w;
            SDL_Rect at{x, static_cast<int>(i) * lineSkip, line->w, line->h};
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, block, &at);
        }
        texture = SDL_CreateTextureFromSurface(renderer_, block);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(block);
    }
    for (SDL_Surface* surface : rendered) SDL_FreeSurface(surface);
    return texture;
}

SdlCanvas::TextTexture* SdlCanvas::textTexture(const TextKey& key, TTF_Font* font) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture made;
        made.texture = renderText(key, font, made.width, made.height);
        ++textRenders_;
        if (!made.texture) return nullptr;
        it = texts_.emplace(key, made).first;
        it->second.lastUse = ++textUses_;  // keep the one just made
        trimTextCache();
        it = texts_.find(key);
    }
    it->second.lastUse = ++textUses_;
    return &it->second;
}

void SdlCanvas::trimTextCache() {
    std::size_t unprepared = 0;
    for (const auto& entry : texts_) unprepared += entry.second.prepared ? 0 : 1;
    if (unprepared <= kTextCacheCapacity) return;
    dropLeastRecentlyUsed(
        texts_, [](const TextTexture& t) { return t.prepared; },
        [](TextTexture& t) { SDL_DestroyTexture(t.texture); });
}

std::optional<SdlCanvas::TextKey> SdlCanvas::textKey(const TextDef& def, const std::string& text,
                                                     const Affine& full) const {
    const double down = std::abs(full.sy);
    if (text.empty() || std::abs(full.sx) <= 0 || down <= 0 || def.size <= 0) return std::nullopt;
    // Set at the output's height (and stretched across when the two scales differ, so that glyphs are
    // crisp at any window size); the lines break at the box width in the font's pixels.
    // A text scaled up past any screen is left out: its glyphs' pictures grow with the square of the
    // size (a letter of 10,000 pixels took 1.5 GB), and no part of it could be read.
    constexpr double kMaxPixelSize = 4096;
    if (!(def.size * down <= kMaxPixelSize)) return std::nullopt;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(def.size * down)));
    return TextKey{text,      pixelSize, def.bold, packRgb(def.color), static_cast<int>(std::lround(def.box.w * down)),
                   def.align, static_cast<int>(std::lround(def.box.h * down)), def.fit};
}

void SdlCanvas::prepareTexts(const ArtLibrary& art) {
    preparedArt_ = &art;
    for (auto& entry : texts_) entry.second.prepared = false;
    // Each field as it stands in its symbol, at its own scale there; a field shown under a scaled
    // parent, or given another text by the game, is made when first drawn.
    for (const auto& [name, symbol] : art.symbols) {
        for (const ElementDef& element : symbol->elements) {
            if (element.kind != ElementKind::Text || element.keys.empty()) continue;
            const Placement& at = element.keys.front().at;
            const auto key = textKey(element.text, element.text.text, toOutput(Affine{at.scaleX, at.scaleY, 0, 0}));
            TTF_Font* font = key ? fonts_.font(key->pixelSize, key->bold) : nullptr;
            if (!font) continue;
            if (TextTexture* made = textTexture(*key, font)) made->prepared = true;
        }
    }
}

void SdlCanvas::makeText(const TextDef& def, const std::string& text, const Affine& full) {
    const auto key = textKey(def, text, full);
    if (TTF_Font* font = key ? fonts_.font(key->pixelSize, key->bold) : nullptr) textTexture(*key, font);
}

void SdlCanvas::drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) {
    ++calls_;
    // Cut to its box (below): it draws nowhere else.
    if (clippedAway_ || alpha <= 0 || outsideDamage(toStage.apply(def.box))) return;
    if (findingCovers_) return noteReach(toStage.apply(def.box));
    if (!drawsCall(toStage.apply(def.box))) return;
    const Affine full = toOutput(toStage);
    const auto key = textKey(def, text, full);
    if (!key) return;
    TTF_Font* font = fonts_.font(key->pixelSize, def.bold);
    if (!font) return;
    const double stretch = std::abs(full.sx) / std::abs(full.sy);
    const Uint8 fade = toByte(def.color.a * std::clamp(alpha, 0.0, 1.0));
    if (fade == 0) return;
    const TextTexture* rendered = textTexture(*key, font);
    if (!rendered) return;

    const Rect box = full.apply(def.box);
    const double w = std::round(rendered->width * stretch);
    double x = box.x;
    if (def.align == TextAlign::Centre) x = box.x + (box.w - w) / 2;
    if (def.align == TextAlign::Right) x = box.right() - w;
    // Whole pixels: the software renderer cuts fractions, which would shift text by a pixel.
    const SDL_FRect at{toFloat(std::round(x)), toFloat(std::round(box.y)), toFloat(w), toFloat(rendered->height)};
    SDL_SetTextureAlphaMod(rendered->texture, fade);
    pushClipRect(toStage.apply(def.box));
    if (!clippedAway_) SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &at);
    popClipRect();
}

void SdlCanvas::drawGlow(const Rect& stageBox, const Glow& glow, double alpha) {
    ++calls_;
    if (clippedAway_ || alpha <= 0 || glow.alpha <= 0 || glow.strength <= 0 || outsideDamage(glowReach(stageBox, glow)))
        return;
    if (findingCovers_) return noteReach(glowReach(stageBox, glow));
    if (!drawsCall(glowReach(stageBox, glow))) return;
    const Rect box = toOutput(stageBox);
    const int steps = std::clamp(glow.quality, 1, 15) * 3;
    const double blurX = std::max(0.0, glow.blurX * scaleX_), blurY = std::max(0.0, glow.blurY * scaleY_);
    // Outermost ring first; each ring is fainter the further out it lies, and the rings add up
    // towards the box, so the halo fades from strong at the clip to nothing at the blur distance.
    for (int i = steps; i >= 1; --i) {
        const double grow = static_cast<double>(i) / steps;
        const double gx = blurX * grow, gy = blurY * grow;
        const Rect ring{box.x - gx, box.y - gy, box.w + 2 * gx, box.h + 2 * gy};
        const double falloff = 1 - static_cast<double>(i - 1) / steps;
        const double layer = std::clamp(glow.strength * glow.alpha * falloff / steps, 0.0, 1.0);
        fillRects(rowsOf({roundRectOutline(ring, gx, gy)}), glow.color, layer * alpha);
    }
}

void SdlCanvas::pushClipRect(const Rect& stageRect) {
    clips_.push_back(clips_.empty() ? stageRect : clips_.back().intersection(stageRect));
    applyClip();
}

void SdlCanvas::popClipRect() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void SdlCanvas::applyClip() {
    clippedAway_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, damage_ ? &*damage_ : nullptr);
        // No clip: what lies off the output is drawn nowhere, so a rectangle far round it will do.
        constexpr int kFar = 1 << 20;
        clipOut_ = damage_ ? *damage_ : SDL_Rect{-kFar, -kFar, 2 * kFar, 2 * kFar};
        return;
    }
    const Rect& r = clips_.back();
    const int left = static_cast<int>(std::lround(r.x * scaleX_)), top = static_cast<int>(std::lround(r.y * scaleY_));
    const int right = static_cast<int>(std::lround(r.right() * scaleX_));
    const int bottom = static_cast<int>(std::lround(r.bottom() * scaleY_));
    SDL_Rect rect{left, top, right - left, bottom - top};
    // SDL would read an empty rectangle as no clipping at all on some renderers: draw nothing instead.
    if (r.empty() || right <= left || bottom <= top || (damage_ && !SDL_IntersectRect(&rect, &*damage_, &rect))) {
        clippedAway_ = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_, &rect);
    clipOut_ = rect;
}

}  // namespace latchkey::platform
