// Leaving out what later opaque rectangles hide (see hidden_parts.h).
#include "platform/host/hidden_parts.h"

#include <algorithm>
#include <cstdint>

namespace latchkey::platform {

namespace {

// Appends the parts of `r` outside `cut` (which it meets): up to four, above, below, left and right.
void appendOutside(const SDL_Rect& r, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    // The strips above and below take the full width, and those at the sides only the rows
    // between, so none overlap. For r = {0, 0, 10, 10} and cut = {2, 3, 4, 5} they are {0, 0, 10,
    // 3}, {0, 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}.
    const int top = std::max(r.y, cut.y), bottom = std::min(r.y + r.h, cut.y + cut.h);
    if (cut.y > r.y) out.push_back({r.x, r.y, r.w, cut.y - r.y});
    if (cut.y + cut.h < r.y + r.h) out.push_back({r.x, bottom, r.w, r.y + r.h - bottom});
    if (cut.x > r.x) out.push_back({r.x, top, cut.x - r.x, bottom - top});
    if (cut.x + cut.w < r.x + r.w) out.push_back({cut.x + cut.w, top, r.x + r.w - (cut.x + cut.w), bottom - top});
}

}  // namespace

void HiddenParts::add(const SDL_Rect& rect, std::size_t call) {
    // Widened to 64 bits so the product cannot overflow. A 32 x 32 rectangle (1024) is kept, a 31
    // x 33 one (1023) is not.
    if (static_cast<std::int64_t>(rect.w) * rect.h < kSmallestCover) return;
    covers_.push_back({rect, call});
}

// Covers up to and including this call are skipped for good, which is why calls must come in
// order. The touching list is complete only when the result is false, as a full cover ends the
// search early.
bool HiddenParts::hidden(const SDL_Rect& reach, std::size_t call) {
    while (next_ < covers_.size() && covers_[next_].call <= call) ++next_;
    touching_.clear();
    for (std::size_t i = next_; i < covers_.size(); ++i) {
        const SDL_Rect& cover = covers_[i].rect;
        if (rectContains(cover, reach)) return true;
        if (SDL_HasIntersection(&cover, &reach)) touching_.push_back(cover);
    }
    return false;
}

void HiddenParts::uncovered(const std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>& out) {
    out.clear();
    auto& pieces = pieces_;
    auto& cut = cut_;
    for (const SDL_Rect& rect : rects) {
        pieces.assign(1, rect);
        for (const SDL_Rect& cover : touching_) {
            // Past the limit the pieces cut so far are kept as they are. They may still include
            // hidden pixels, which costs time but leaves the picture unchanged.
            if (pieces.empty() || pieces.size() > kMostPieces) break;
            cut.clear();
            for (const SDL_Rect& piece : pieces) {
                if (rectContains(cover, piece)) continue;
                if (SDL_HasIntersection(&cover, &piece)) appendOutside(piece, cover, cut);
                else cut.push_back(piece);
            }
            pieces.swap(cut);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
}

}  // namespace latchkey::platform
