// Going over a large repaint before drawing it (see sdl_canvas.h): the opaque rectangles each call
// paints, which hide what earlier calls drew under them (HiddenParts), and the places where a call
// leaves one known colour, so that a translucent fill drawn over such a place alone is copied as
// the colour the blend gives there instead of blended pixel by pixel.
#include <algorithm>

#include "platform/host/sdl_canvas.h"

namespace latchkey::platform {

namespace {

std::uint64_t packColours(SDL_Color under, SDL_Color over) {
    auto pack = [](SDL_Color c) { return (std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) | c.a; };
    return (pack(under) << 32) | pack(over);
}

}  // namespace

SdlCanvas::CallFound& SdlCanvas::foundNow() {
    if (found_.size() <= calls_) found_.resize(calls_ + 1);
    return found_[calls_];
}

void SdlCanvas::noteBackground(const SDL_Rect& part, Color background) {
    CallFound& found = foundNow();
    found.reach = part;
    found.plain = part;
    found.colour = {background.r, background.g, background.b, background.a};
}

void SdlCanvas::noteReach(const Rect& stageReach) {
    const SDL_Rect reach = outputReach(stageReach);
    SDL_IntersectRect(&reach, &clipOut_, &foundNow().reach);
}

const SdlCanvas::CallFound* SdlCanvas::lastTouching(const SDL_Rect& box) const {
    for (std::size_t i = std::min(calls_, found_.size()); i-- > 0;)
        if (SDL_HasIntersection(&found_[i].reach, &box)) return &found_[i];
    return nullptr;
}

SDL_Color SdlCanvas::blendOf(SDL_Color under, SDL_Color over, const SDL_Rect& at) {
    const std::uint64_t key = packColours(under, over);
    if (const auto known = blends_.find(key); known != blends_.end()) return known->second;
    const SDL_Rect pixel{at.x, at.y, 1, 1};
    setBlending(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, under.r, under.g, under.b, under.a);
    SDL_RenderFillRect(renderer_, &pixel);
    setBlending(SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, over.r, over.g, over.b, over.a);
    SDL_RenderFillRect(renderer_, &pixel);
    Uint32 read = 0;
    if (SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &read, sizeof read) != 0) return over;
    const SDL_Color blended{Uint8(read >> 16), Uint8(read >> 8), Uint8(read), Uint8(read >> 24)};
    blends_.emplace(key, blended);
    return blended;
}

void SdlCanvas::findCovers(const ShapeDef& shape, const KeptShape& kept, const Rect& stageReach, double alpha) {
    noteReach(stageReach);
    CallFound& found = foundNow();
    found.shape = &kept;
    if (!shape.fill || shape.kind == ShapeKind::Line || kept.fill.empty()) return;
    const SDL_Color fill = faded(*shape.fill, alpha);
    if (fill.a == 0) return;
    // The pixels the fill draws, and the one rectangle they make when they make one.
    SDL_Rect box = kept.fill.front();
    for (const SDL_Rect& row : kept.fill) SDL_UnionRect(&box, &row, &box);
    if (!SDL_IntersectRect(&box, &clipOut_, &box)) return;
    const bool oneRect = kept.fill.size() == 1 && !shape.stroke;
    if (fill.a == 255) {
        // Only a fill copied unblended sets its pixels whatever was under them (see fillRects).
        for (const SDL_Rect& row : kept.fill) {
            SDL_Rect drawn;
            if (SDL_IntersectRect(&row, &clipOut_, &drawn)) hidden_.add(drawn, calls_);
        }
        if (oneRect) found.plain = box, found.colour = fill;
        return;
    }
    // Worked out on the output itself: only on one that keeps its pixels (reading a pixel back from
    // a graphics card's picture would stall it).
    if (!keepsOutput_) return;
    const CallFound* under = lastTouching(box);
    if (!under || !under->plain || !rectContains(*under->plain, box)) return;
    // The pixel tried is one the fill paints, or a later cover does: the frame paints it again.
    SDL_Rect first = kept.fill.front();
    if (!SDL_IntersectRect(&first, &clipOut_, &first)) return;
    // `under` may move as found_ grows: its colour is read first.
    const SDL_Color below = under->colour;
    const SDL_Color blended = blendOf(below, fill, first);
    if (blended.a != 255) return;  // copied unblended only when it hides what is under it
    CallFound& now = foundNow();
    now.blended = blended;
    if (oneRect) now.plain = box, now.colour = blended;
}

bool SdlCanvas::drawsCall(const Rect& stageReach) {
    if (findingCovers_) return false;
    return !hiding_ || !hidden_.hidden(outputReach(stageReach), calls_);
}

const std::vector<SDL_Rect>& SdlCanvas::shownOf(const std::vector<SDL_Rect>& rects) {
    if (!hiding_) return rects;
    hidden_.uncovered(rects, visible_);
    return visible_;
}

}  // namespace latchkey::platform
