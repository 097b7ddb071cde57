// Drawing shapes, text, glows and clip rectangles on an SDL renderer (see sdl_canvas.h).
#include "platform/host/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/host/text_layout.h"

namespace latchkey::platform {

namespace {

Uint8 toByte(double value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 255.0))); }

std::uint32_t packRgb(Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

float toFloat(double value) { return static_cast<float>(value); }

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) { beginFrame(); }

SdlCanvas::~SdlCanvas() {
    for (auto& entry : texts_) SDL_DestroyTexture(entry.second.texture);
}

void SdlCanvas::setOutputScale(double sx, double sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    applyClip();
}

void SdlCanvas::beginFrame() {
    blendMode_.reset();  // someone else may have drawn on the renderer since
    clips_.clear();
    applyClip();
}

void SdlCanvas::setBlending(SDL_BlendMode mode) {
    // Shapes are drawn without a texture, and those take the renderer's blend mode.
    if (blendMode_ == mode) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    blendMode_ = mode;
}

void SdlCanvas::fillMesh(const Mesh& mesh, Color color, double alpha) {
    if (clippedAway_ || mesh.indices.empty()) return;
    const SDL_Color c{color.r, color.g, color.b, toByte(color.a * std::clamp(alpha, 0.0, 1.0))};
    if (c.a == 0) return;
    // Opaque shapes are copied rather than blended: the result is the same, and the software
    // renderer blends each triangle through a scratch picture of its own.
    setBlending(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    vertices_.clear();
    vertices_.reserve(mesh.vertices.size());
    for (const Point& p : mesh.vertices) vertices_.push_back({{toFloat(p.x), toFloat(p.y)}, c, {0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void SdlCanvas::drawShape(const ShapeDef& shape, const Affine& toStage, double alpha) {
    if (clippedAway_ || alpha <= 0) return;
    const Affine full = toOutput(toStage);
    std::vector<Point> outline;
    bool convex = true;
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
            convex = false;
            [[fallthrough]];
        case ShapeKind::Line:
            outline.reserve(shape.points.size());
            for (const Point& p : shape.points) outline.push_back(full.apply(p));
            closed = shape.kind == ShapeKind::Polygon;
            break;
    }

    if (closed && shape.fill) fillMesh(convex ? fanFill(outline) : earClipFill(outline), *shape.fill, alpha);
    // A line is all stroke; one given only a fill colour is drawn in that colour.
    const std::optional<Color> strokeColor = closed ? shape.stroke : (shape.stroke ? shape.stroke : shape.fill);
    if (strokeColor) {
        // Strokes scale with the shape, but never thinner than a pixel, so that hairlines stay visible.
        const double width = std::max(1.0, shape.strokeWidth * std::sqrt(std::abs(full.sx * full.sy)));
        fillMesh(strokePath(outline, closed, width), *strokeColor, alpha);
    }
}

SDL_Texture* SdlCanvas::renderText(const TextKey& key, TTF_Font* font, int& width, int& height) {
    const auto lines = wrapText(key.text, key.wrapWidth, [font](const std::string& piece) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0 ? double(w) : 0.0;
    });
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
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

const SdlCanvas::TextTexture* SdlCanvas::textTexture(const TextKey& key, TTF_Font* font) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture made;
        made.texture = renderText(key, font, made.width, made.height);
        ++textRenders_;
        if (!made.texture) return nullptr;
        it = texts_.emplace(key, made).first;
        if (texts_.size() > kTextCacheCapacity) {
            it->second.lastUse = ++textUses_;  // keep the one just made
            trimTextCache();
            it = texts_.find(key);
        }
    }
    it->second.lastUse = ++textUses_;
    return &it->second;
}

void SdlCanvas::trimTextCache() {
    // Drop the quarter drawn longest ago, so that trimming is rare.
    std::vector<std::uint64_t> uses;
    uses.reserve(texts_.size());
    for (const auto& entry : texts_) uses.push_back(entry.second.lastUse);
    const auto cut = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4);
    std::nth_element(uses.begin(), cut, uses.end());
    const std::uint64_t oldestKept = *cut;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUse < oldestKept) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvas::drawText(const TextDef& def, const std::string& text, const Affine& toStage, double alpha) {
    if (clippedAway_ || text.empty() || alpha <= 0) return;
    const Affine full = toOutput(toStage);
    const double across = std::abs(full.sx), down = std::abs(full.sy);
    if (across <= 0 || down <= 0 || def.size <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(def.size * down)));
    TTF_Font* font = fonts_.font(pixelSize, def.bold);
    if (!font) return;

    // Set at the output's height and stretched across when the two scales differ, so that glyphs
    // are crisp at any window size; the lines break at the box width in the font's pixels.
    const double stretch = across / down;
    const TextKey key{text, pixelSize, def.bold, packRgb(def.color),
                      static_cast<int>(std::lround(def.box.w * down)), def.align};
    const Uint8 fade = toByte(def.color.a * std::clamp(alpha, 0.0, 1.0));
    if (fade == 0) return;
    const TextTexture* rendered = textTexture(key, font);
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
    if (clippedAway_ || alpha <= 0 || glow.alpha <= 0 || glow.strength <= 0) return;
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
        fillMesh(fanFill(roundRectOutline(ring, gx, gy)), glow.color, layer * alpha);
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
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    const int left = static_cast<int>(std::lround(r.x * scaleX_)), top = static_cast<int>(std::lround(r.y * scaleY_));
    const int right = static_cast<int>(std::lround(r.right() * scaleX_));
    const int bottom = static_cast<int>(std::lround(r.bottom() * scaleY_));
    if (r.empty() || right <= left || bottom <= top) {
        // SDL would read an empty rectangle as no clipping at all on some renderers: draw nothing instead.
        clippedAway_ = true;
        return;
    }
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace latchkey::platform
