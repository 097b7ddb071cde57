// What a frame's later opaque rectangles hide of its earlier draw calls, so that a repaint skips the
// pixels that would be painted over anyway: a room's wall covers the level's page behind it, its
// floor covers the wall's foot, the panel covers the room's edge. A pixel under an opaque rectangle
// copied without blending ends as that rectangle's colour whatever was drawn there before, so
// skipping what it hides changes no pixel of the picture.
//
// Used in two passes over the same calls, numbered in order: first each opaque rectangle is added
// with its number (cut to the clip it is drawn under), then, as the calls are drawn in the same
// order, each asks what of it is left uncovered by the rectangles that come after it.
// Pure geometry in output pixels on SDL's rectangles.
#pragma once

#include <cstddef>
#include <vector>

#include <SDL2/SDL.h>

namespace latchkey::platform {

// True when every pixel of `inner` is one of `outer`'s.
inline bool rectContains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class HiddenParts {
public:
    // Rectangles smaller than this hide too little to be worth looking for.
    static constexpr int kSmallestCover = 1024;
    // A piece cut into more pieces than this is drawn whole: cutting further costs more than it saves.
    static constexpr std::size_t kMostPieces = 16;

    // Forgets the rectangles of the last frame.
    void clear() {
        covers_.clear();
        next_ = 0;
    }
    // Call `call`, drawn later than every call added before it, paints `rect` opaque.
    void add(const SDL_Rect& rect, std::size_t call);
    // Call `call`'s reach: done once per call, in the order of the calls, before the two below. True
    // when a later rectangle covers all of `reach` (nothing of the call can show).
    bool hidden(const SDL_Rect& reach, std::size_t call);
    // What of `rects` (drawn by the call last given to hidden) no later rectangle covers, as
    // rectangles that do not overlap one another where `rects` did not, into `out` (cleared first).
    void uncovered(const std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>& out);

private:
    struct Cover {
        SDL_Rect rect;
        std::size_t call;
    };
    std::vector<Cover> covers_;        // in the order of their calls
    std::size_t next_ = 0;             // the first cover of a call later than the last asked about
    std::vector<SDL_Rect> touching_;   // the later covers that touch the last call's reach
    std::vector<SDL_Rect> pieces_, cut_;  // reused between calls, to spare allocations
};

}  // namespace latchkey::platform
