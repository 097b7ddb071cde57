// What later opaque rectangles hide of earlier calls, checked pixel by pixel on a small grid.
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/hidden_parts.h"

namespace latchkey::platform {
namespace {

// A rectangle passed to HiddenParts::add with its call number; only a number greater than that of
// the call asked about can hide anything.
struct Cover {
    SDL_Rect rect;
    std::size_t call;
};

struct HiddenCase {
    const char* name;
    std::vector<Cover> covers;
    std::size_t call;             // the call asked about
    SDL_Rect reach;               // its reach
    std::vector<SDL_Rect> rects;  // what it draws
    bool hidden;
};

// In rows_under_two_covers both covers come after call 3. If both count, the row at y 10 keeps x
// 60 to 119, the row at y 40 keeps 110 to 119, the row at y 70 keeps 5 to 49, and the row at y 89
// is untouched.
const std::vector<HiddenCase> kCases = {
    {"under_a_later_cover", {{{0, 0, 100, 100}, 5}}, 2, {10, 10, 20, 20}, {{10, 10, 20, 20}}, true},
    {"a_cover_drawn_before_hides_nothing", {{{0, 0, 100, 100}, 1}}, 2, {10, 10, 20, 20}, {{10, 10, 20, 20}}, false},
    {"a_cover_does_not_hide_itself", {{{0, 0, 100, 100}, 2}}, 2, {0, 0, 100, 100}, {{0, 0, 100, 100}}, false},
    {"half_under_a_cover", {{{0, 0, 50, 100}, 3}}, 2, {20, 20, 60, 40}, {{20, 20, 60, 40}}, false},
    {"a_cover_in_the_middle", {{{40, 40, 40, 40}, 3}}, 1, {0, 0, 120, 120}, {{0, 0, 120, 120}}, false},
    {"rows_under_two_covers",
     {{{0, 0, 60, 60}, 4}, {{50, 30, 60, 60}, 6}},
     3,
     {0, 0, 120, 90},
     {{0, 10, 120, 1}, {0, 40, 120, 1}, {5, 70, 100, 1}, {0, 89, 30, 1}},
     false},
    {"covers_too_small_to_count", {{{0, 0, 30, 30}, 3}}, 1, {5, 5, 10, 10}, {{5, 5, 10, 10}}, false},
    {"covers_of_calls_before_and_after",
     {{{0, 0, 100, 100}, 1}, {{0, 0, 100, 50}, 3}},
     2,
     {0, 0, 100, 100},
     {{0, 0, 100, 100}},
     false},
};

using Pixels = std::set<std::pair<int, int>>;

// Right and bottom edges are exclusive, so {0, 10, 120, 1} adds x 0 to 119 at y 10. The set merges
// pixels added twice.
void addPixels(const SDL_Rect& r, Pixels& into) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) into.insert({x, y});
}

TEST(HiddenParts, LeavesOutExactlyWhatLaterCoversHide) {
    for (const HiddenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        HiddenParts parts;
        for (const Cover& cover : c.covers) parts.add(cover.rect, cover.call);
        EXPECT_EQ(parts.hidden(c.reach, c.call), c.hidden);
        // A wholly hidden call has only its answer checked, not its remaining rectangles.
        if (c.hidden) continue;
        std::vector<SDL_Rect> shown;
        parts.uncovered(c.rects, shown);
        // Expected: each pixel the call draws once, unless a later cover big enough to count has it.
        Pixels drawn, covered, expected, got;
        for (const SDL_Rect& r : c.rects) addPixels(r, drawn);
        // The strict comparison leaves out earlier covers and the call's own.
        for (const Cover& cover : c.covers)
            if (cover.call > c.call && cover.rect.w * cover.rect.h >= HiddenParts::kSmallestCover)
                addPixels(cover.rect, covered);
        for (const auto& p : drawn)
            if (!covered.count(p)) expected.insert(p);
        std::size_t painted = 0;
        for (const SDL_Rect& r : shown) {
            addPixels(r, got);
            // Areas are summed because the set can't show overlap: two 10 by 10 rectangles sharing
            // 50 pixels sum to 200 but leave 150 in the set.
            painted += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
        }
        // Comparing pixels leaves uncovered free to split the rest into rectangles in any way.
        EXPECT_EQ(got, expected);
        EXPECT_EQ(painted, got.size()) << "a pixel is painted twice";
    }
}

TEST(HiddenParts, AFrameForgetsTheLastFramesCovers) {
    HiddenParts parts;
    parts.add({0, 0, 100, 100}, 5);
    // Without this check first, the one after clear would pass even if add had recorded nothing.
    ASSERT_TRUE(parts.hidden({10, 10, 10, 10}, 2));
    parts.clear();
    EXPECT_FALSE(parts.hidden({10, 10, 10, 10}, 2));
}

}  // namespace
}  // namespace latchkey::platform
